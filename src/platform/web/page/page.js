// The page around the program: the canvas scaled by a whole factor of screen pixels, full
// screen, the Open, Save flic and Save GIF buttons, files dropped on the page, downloads and the
// status line.
'use strict';

const page = {
  canvas: document.getElementById('display'),
  stage: document.getElementById('stage'),
  status: document.getElementById('status'),
  chooser: document.getElementById('open-file'),
  buttons: ['open', 'save-flic', 'save-gif'].map((id) => document.getElementById(id)),
  program: null,
  given: '',  // the name of the last file given, which downloads are named after
  ended: false,
};

// The program's requests for the two downloads.
const kSaveFlic = 2, kSaveGif = 3;

function say(text, problem) {
  page.status.textContent = text;
  page.status.classList.toggle('problem', !!problem);
}

window.addEventListener('error', (e) => say('Script error: ' + e.message, true));

// Each display pixel becomes a square of whole screen pixels, as large as the stage allows.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = page.stage.clientWidth * ratio, height = page.stage.clientHeight * ratio;
  const scale = Math.max(1, Math.floor(Math.min(width / page.canvas.width,
                                                height / page.canvas.height)));
  page.canvas.style.width = page.canvas.width * scale / ratio + 'px';
  page.canvas.style.height = page.canvas.height * scale / ratio + 'px';
}

function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    page.stage.requestFullscreen().catch((e) => say('No full screen: ' + e.message, true));
  }
  page.canvas.focus();
}

// Only plain characters reach the program's folder, so the name is one it can show and type.
function safeName(name) {
  const cleaned = name.replace(/[^A-Za-z0-9._-]/g, '_');
  return cleaned.replace(/^\.+/, '') || 'GIVEN';
}

async function give(file) {
  if (!page.program || page.ended || !file) return;
  page.given = safeName(file.name);
  page.program.kinetra.give(page.given, new Uint8Array(await file.arrayBuffer()));
  page.canvas.focus();
}

function download(bytes, request) {
  const base = page.given.replace(/\.[^.]*$/, '') || 'kinetra';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = base + (request === kSaveGif ? '.gif' : '.fli');
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function showStorage(storage) {
  if (page.ended && !storage.problem) return;
  if (!storage.kept) {
    say('This browser keeps nothing for the page: your work lasts until it closes. ' +
        storage.problem, true);
  } else if (storage.problem) {
    say('Your latest work could not be kept in this browser: ' + storage.problem, true);
  } else {
    say(storage.syncing ? 'Keeping your work\u2026' : 'Your work is kept in this browser.');
  }
}

function ended(code) {
  page.ended = true;
  page.buttons.forEach((button) => { button.disabled = true; });
  page.canvas.classList.add('ended');
  say(code === 0 ? 'Kinetra has ended. Reload the page to start it again.'
                 : 'Kinetra ended with code ' + code + '. Reload the page to start it again.',
      code !== 0);
}

function wireButtons() {
  const [open, saveFlic, saveGif] = page.buttons;
  open.addEventListener('click', () => page.chooser.click());
  page.chooser.addEventListener('change', () => {
    give(page.chooser.files[0]);
    page.chooser.value = '';
  });
  saveFlic.addEventListener('click', () => { page.program.kinetra.ask(kSaveFlic); page.canvas.focus(); });
  saveGif.addEventListener('click', () => { page.program.kinetra.ask(kSaveGif); page.canvas.focus(); });
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    give(e.dataTransfer.files[0]);
  });
}

async function startKinetra() {
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  fitCanvas();
  wireButtons();
  page.canvas.focus();
  try {
    page.program = await createKinetra({
      canvas: page.canvas,
      onDownload: download,
      onStorage: showStorage,
      onEnded: ended,
      onFullScreenKey: toggleFullScreen,
      onAbort: (what) => say('Kinetra stopped (' + what + '). Reload the page to go on; ' +
                             'what it last kept is still there.', true),
    });
  } catch (e) {
    say('Kinetra could not start: ' + e, true);
    return;
  }
  page.buttons.forEach((button) => { button.disabled = false; });
}
