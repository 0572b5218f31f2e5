// Headless Chromium with a new profile, driven by puppeteer-core, on the web build's page served
// from 127.0.0.1; and the program's scripts played on the page step by step, as kinetra-script
// feeds them to the headless program: each step only once the program's polls took the one
// before.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// run.sh installs puppeteer-core beside the build, not in the source tree.
const puppeteer = createRequire(join(process.env.KX_NODE_MODULES, 'loader.js'))('puppeteer-core');

import {serveFolder} from '../../scripts/web-serve.mjs';

export const site = process.env.KX_WEB_SITE;

function chromiumPath() {
  if (process.env.KX_CHROMIUM) return process.env.KX_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

export function makeTempDir(what) {
  return mkdtempSync(join(tmpdir(), `kx-web-${what}-`));
}

// A browser as a new user has it: a profile of its own, nothing stored yet. close() ends the
// browser, the server and the folders.
export async function startBrowser() {
  const work = makeTempDir('browser');
  const server = await serveFolder(site);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', `--user-data-dir=${join(work, 'profile')}`];
  // Chromium refuses to start as root inside its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), args, headless: true,
                                          defaultViewport: {width: 1000, height: 720}});
  const downloads = join(work, 'downloads');
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  return {
    browser, work, session,
    url: `http://127.0.0.1:${server.address().port}/`,
    downloads,
    async close() {
      await browser.close();
      server.close();
      rmSync(work, {recursive: true, force: true});
    },
  };
}

// The page, loaded, once the program waits for input. The script errors and console errors it
// reports gather in `errors`, and what it fetches from the network after the program started
// in `lateRequests`. `prepare` may set the tab up before the page loads.
export async function openPage(run, prepare = async () => {}) {
  const tab = await run.browser.newPage();
  await prepare(tab);
  tab.errors = [];
  tab.lateRequests = [];
  let started = false;
  tab.on('pageerror', (error) => tab.errors.push(error.message));
  tab.on('console', (message) => {
    if (message.type() === 'error') tab.errors.push(message.text());
  });
  tab.on('request', (request) => {
    if (started && /^https?:/.test(request.url())) tab.lateRequests.push(request.url());
  });
  await tab.goto(run.url);
  await waitForProgram(tab);
  started = true;
  return tab;
}

export async function waitForProgram(tab) {
  await tab.waitForFunction(() => page.program && page.program.kinetra.polls() > 2,
                            {polling: 10});
}

// Until the page's queues are empty and the program has polled twice more.
export async function settle(tab, polls = 2) {
  await tab.evaluate((polls) => new Promise((done) => {
    const kinetra = page.program.kinetra;
    let mark = -1;
    const look = () => {
      if (kinetra.pending()) {
        mark = -1;
      } else if (mark < 0) {
        mark = kinetra.polls();
      } else if (kinetra.polls() >= mark + polls) {
        done();
        return;
      }
      setTimeout(look, 2);
    };
    look();
  }), polls);
}

// The canvas's pixels as RGBA bytes.
export async function canvasPixels(tab) {
  const text = await tab.evaluate(() => {
    const canvas = document.getElementById('display');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  });
  return Buffer.from(text, 'base64');
}

async function canvasBox(tab) {
  return (await tab.$('#display')).boundingBox();
}

const kKeys = {
  enter: 'Enter', esc: 'Escape', escape: 'Escape', tab: 'Tab', backspace: 'Backspace',
  space: 'Space', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  home: 'Home', end: 'End', pageup: 'PageUp', pagedown: 'PageDown', insert: 'Insert',
  delete: 'Delete',
};
for (let i = 1; i <= 10; ++i) kKeys['f' + i] = 'F' + i;

const kModifiers = {ctrl: 'Control', shift: 'Shift', alt: 'Alt'};

function keyName(word) {
  return word.length === 1 ? word : kKeys[word.toLowerCase()];
}

// Plays a script of the program's script language on the page; the shots it takes are the
// canvas's pixels, by the names the script gives them.
export async function playScript(tab, script) {
  const box = await canvasBox(tab);
  const point = (x, y) => [box.x + (Number(x) + 0.5) * box.width / 320,
                           box.y + (Number(y) + 0.5) * box.height / 200];
  const move = async (x, y) => {
    await tab.mouse.move(...point(x, y));
    await settle(tab);
  };
  const button = async (down, which = 'left') => {
    await (down ? tab.mouse.down({button: which}) : tab.mouse.up({button: which}));
    await settle(tab);
  };
  const shots = {};
  for (const line of script.split('\n')) {
    const words = line.trim().split(/\s+/);
    const rest = line.trim().slice(words[0].length + 1);
    switch (words[0]) {
      case 'move':
        await move(words[1], words[2]);
        break;
      case 'down':
      case 'up':
        await button(words[0] === 'down', words[1]);
        break;
      case 'click':
        await move(words[1], words[2]);
        await button(true, words[3]);
        await button(false, words[3]);
        break;
      case 'drag': {
        const [x0, y0, x1, y1] = words.slice(1, 5).map(Number);
        const steps = Number(words[5] || 8);
        await move(x0, y0);
        await button(true);
        for (let i = 1; i <= steps; ++i) {
          await move(x0 + Math.trunc((x1 - x0) * i / steps), y0 + Math.trunc((y1 - y0) * i / steps));
        }
        await button(false);
        break;
      }
      case 'key': {
        // "Ctrl+Shift+Z": the modifiers held down around the key, as kinetra-script takes them.
        const parts = words[1].split('+');
        const key = parts.length > 1 && parts[parts.length - 1] === '' ? '+' : parts.pop();
        const held = parts.filter((part) => part !== '').map((part) => kModifiers[part.toLowerCase()]);
        for (const modifier of held) await tab.keyboard.down(modifier);
        await tab.keyboard.press(keyName(key));
        for (const modifier of held.reverse()) await tab.keyboard.up(modifier);
        await settle(tab);
        break;
      }
      case 'type':
        for (const character of rest) {
          await tab.keyboard.press(character);
          await settle(tab);
        }
        break;
      case 'wait':
        await settle(tab, Number(words[1]));
        break;
      case 'shot':
        shots[rest] = await canvasPixels(tab);
        break;
      case '':
        break;
      default:
        if (!words[0].startsWith('#')) throw new Error('unknown script command ' + words[0]);
    }
  }
  return shots;
}

// Runs `action` and returns the bytes of the file it downloads.
export async function download(run, action) {
  const finished = new Promise((done, fail) => {
    const listen = (event) => {
      if (event.state === 'inProgress') return;
      run.session.off('Browser.downloadProgress', listen);
      if (event.state === 'completed') done(); else fail(new Error('download ' + event.state));
    };
    run.session.on('Browser.downloadProgress', listen);
  });
  const before = new Set(existsSync(run.downloads) ? readdirSync(run.downloads) : []);
  await action();
  await finished;
  const name = readdirSync(run.downloads).find((file) => !before.has(file));
  return {name, bytes: readFileSync(join(run.downloads, name))};
}
