// The web build in headless Chromium, as a new user meets it: the page, the first start, a
// stroke kept over a reload, Open with a flic and a dropped picture, Save flic and Save GIF.
// Each result is compared with the desktop build's for the same steps.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {execFileSync} from 'node:child_process';

import {canvasPixels, download, makeTempDir, openPage, playScript, settle, startBrowser,
        waitForProgram} from './browser.mjs';
import {flicFrames, flicToGif, runNativeScript, shotPixels} from './native.mjs';
import {kDismissNotice, kDrawThreeFrames, kSaveAsOutAndQuit, withShotFiles} from './steps.mjs';

let work;
// The three-frame flic the desktop program saves.
let nativeFlic;

before(() => {
  work = makeTempDir('page');
  runNativeScript(join(work, 'native-flic'), kDismissNotice + kDrawThreeFrames + kSaveAsOutAndQuit);
  nativeFlic = join(work, 'native-flic', 'home', 'OUT.FLI');
});

after(() => execFileSync('rm', ['-rf', work]));

// Runs the steps on the desktop program (with `options`) and returns its shots by name.
function nativeShots(name, script, options = []) {
  const dir = join(work, name);
  runNativeScript(dir, withShotFiles(script), options);
  const shots = {};
  for (const [, shot] of script.matchAll(/^shot (.*)$/gm)) {
    shots[shot] = shotPixels(join(dir, shot + '.png'));
  }
  return shots;
}

function assertSameShots(web, native) {
  assert.deepEqual(Object.keys(web), Object.keys(native));
  for (const name of Object.keys(native)) {
    const differing = [];
    for (let i = 0; i < native[name].length; i += 4) {
      if (native[name].compare(web[name], i, i + 4, i, i + 4) !== 0) differing.push(i / 4);
    }
    const first = differing.length ? differing[0] : 0;
    assert.equal(differing.length, 0,
                 `shot ${name}: ${differing.length} pixels differ from the desktop's, the first ` +
                 `at ${first % 320}, ${Math.floor(first / 320)}`);
  }
}

async function storageCopies(tab) {
  return tab.evaluate(() => page.program.kinetra.storage().synced);
}

// Until the browser's storage holds a copy made after `copies` and none is under way.
async function waitForCopyAfter(tab, copies) {
  await tab.waitForFunction((copies) => {
    const storage = page.program.kinetra.storage();
    return storage.synced > copies && !storage.syncing && !storage.again;
  }, {polling: 20, timeout: 15000}, copies);
}

test('the first visit: no script errors, the notice answered, a stroke drawn and still there ' +
     'after a reload', async () => {
  // The stroke is taken back and brought back with the history's keys on the way.
  const script = 'shot notice\n' + kDismissNotice + 'shot menus\n' +
                 'drag 40 60 280 60\nmove 150 100\nshot drawn\n' +
                 'key Ctrl+Z\nshot undone\nkey Ctrl+Y\nwait 100\nshot redone\n';
  const native = nativeShots('first-visit', script);
  const run = await startBrowser();
  try {
    const tab = await openPage(run);
    const web = await playScript(tab, script);
    assertSameShots(web, native);
    assert.notDeepEqual(web.drawn, web.menus, 'the stroke shows');
    assert.notDeepEqual(web.undone, web.drawn, 'Ctrl+Z takes the stroke back');
    assert.deepEqual(web.redone, web.drawn, 'Ctrl+Y brings it back');
    // Three seconds after the last change the program keeps the picture, and the browser's
    // storage takes a copy.
    await waitForCopyAfter(tab, await storageCopies(tab));
    await tab.reload();
    await waitForProgram(tab);
    tab.lateRequests = [];  // those of the reload
    assertSameShots(await playScript(tab, 'move 100 100\nmove 150 100\nshot drawn\n'),
                    {drawn: native.drawn});
    assert.deepEqual(tab.errors, []);
    assert.deepEqual(tab.lateRequests, [], 'no network use once the program runs');
  } finally {
    await run.close();
  }
});

test('a PNG dropped on the page comes into the frame; an FLI given to Open then becomes the ' +
     'flic, its frames stepped with the arrow keys', async () => {
  const picture = join(work, 'DROPPED.PNG');
  execFileSync('convert', ['-size', '200x120', 'gradient:orange-navy', '-swirl', '120', picture]);
  const dropped = nativeShots('open-png', kDismissNotice + 'shot dropped\n', ['--open', picture]);
  const stepping = 'shot first\nkey Right\nshot second\nkey Right\nshot third\nkey Left\n' +
                   'shot back\n';
  const native = nativeShots('open-flic', kDismissNotice + stepping, ['--open', nativeFlic]);
  const run = await startBrowser();
  try {
    const tab = await openPage(run);
    await playScript(tab, kDismissNotice);
    await tab.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], 'DROPPED.PNG'));
      document.getElementById('stage').dispatchEvent(
          new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }, execFileSync('base64', ['-w0', picture], {encoding: 'utf8'}));
    await settle(tab);
    assertSameShots({dropped: await canvasPixels(tab)}, dropped);

    // The imported picture is work the flic would replace, so the program asks first.
    const [chooser] = await Promise.all([tab.waitForFileChooser(), tab.click('#open')]);
    await chooser.accept([nativeFlic]);
    await settle(tab);
    assertSameShots(await playScript(tab, 'key y\n' + stepping), native);
    assert.deepEqual(tab.errors, []);
    assert.deepEqual(tab.lateRequests, [], 'no network use once the program runs');
  } finally {
    await run.close();
  }
});

test('Save flic downloads an FLI with the frames the desktop program saves for the same ' +
     'steps, and Save GIF the GIF kinetra-flic makes of it', async () => {
  const run = await startBrowser();
  try {
    const tab = await openPage(run);
    await playScript(tab, kDismissNotice + kDrawThreeFrames);
    const fli = await download(run, () => tab.click('#save-flic'));
    assert.equal(fli.name, 'kinetra.fli');
    const webFlic = join(work, 'web.fli');
    writeFileSync(webFlic, fli.bytes);
    const webFrames = flicFrames(webFlic, join(work, 'web-frames'));
    const nativeFrames = flicFrames(nativeFlic, join(work, 'native-frames'));
    assert.equal(webFrames.length, 3);
    assert.deepEqual(webFrames, nativeFrames);

    const gif = await download(run, () => tab.click('#save-gif'));
    assert.equal(gif.name, 'kinetra.gif');
    assert.deepEqual(gif.bytes, flicToGif(webFlic, join(work, 'web.gif')));
    assert.deepEqual(tab.errors, []);
    assert.deepEqual(tab.lateRequests, [], 'no network use once the program runs');
  } finally {
    await run.close();
  }
});
