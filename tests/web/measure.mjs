// Measures the web build in headless Chromium through the DevTools protocol, for the figures of
// its speed: the CPU an idle page takes, how soon a stroke shows what the pointer did, and the
// frame rate of playback against the flic's own speed. Not a test: run it by hand,
//   KX_NODE_MODULES=... KX_WEB_SITE=... node tests/web/measure.mjs FLIC.fli
// with the variables tests/web/run.sh sets, and a flic of many frames.
import {basename} from 'node:path';

import {openPage, playScript, settle, startBrowser} from './browser.mjs';

const flic = process.argv[2];
const run = await startBrowser();

// Counts the canvas's presents (each group of putImageData calls in one task) with their times,
// and the pointer's moves.
function countPresents() {
  window.presents = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let inTask = false;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    if (!inTask) {
      inTask = true;
      window.presents.push(performance.now());
      queueMicrotask(() => { inTask = false; });
    }
    return put.apply(this, args);
  };
  window.moves = [];
  window.addEventListener('pointermove', () => window.moves.push(performance.now()), true);
}

const page = await openPage(run, (tab) => tab.evaluateOnNewDocument(countPresents));
const metrics = await page.createCDPSession();
await metrics.send('Performance.enable');
await playScript(page, 'key Enter\n');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The renderer's CPU time, from the browser's own account of its processes.
async function rendererSeconds() {
  const {processInfo} = await run.session.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}
async function taskSeconds() {
  const {metrics: values} = await metrics.send('Performance.getMetrics');
  return values.find((m) => m.name === 'TaskDuration').value;
}

await sleep(2000);
const idleSeconds = 10;
const cpu0 = await rendererSeconds(), task0 = await taskSeconds();
await sleep(idleSeconds * 1000);
const cpu1 = await rendererSeconds(), task1 = await taskSeconds();
console.log(`idle: renderer CPU ${(100 * (cpu1 - cpu0) / idleSeconds).toFixed(2)}% of a core, ` +
            `main-thread tasks ${(100 * (task1 - task0) / idleSeconds).toFixed(2)}%`);

// A stroke: how long from each pointer move to the next present.
await page.evaluate(() => { window.presents = []; window.moves = []; });
const box = await (await page.$('#display')).boundingBox();
const at = (x, y) => [box.x + (x + 0.5) * box.width / 320, box.y + (y + 0.5) * box.height / 200];
await page.mouse.move(...at(40, 120));
await page.mouse.down();
for (let x = 40; x <= 280; x += 8) {
  await page.mouse.move(...at(x, 120 + (x % 16)));
  await sleep(16);  // a pointer reporting at 60 Hz
}
await page.mouse.up();
const lags = await page.evaluate(() => window.moves.map((t) => {
  const shown = window.presents.find((p) => p >= t);
  return shown === undefined ? Infinity : shown - t;
}));
lags.sort((a, b) => a - b);
console.log(`stroke: ${lags.length} moves, pointer to screen median ` +
            `${lags[lags.length >> 1].toFixed(1)} ms, worst ${lags[lags.length - 1].toFixed(1)} ms`);

if (flic) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
  await chooser.accept([flic]);
  await settle(page);
  await playScript(page, 'key y\n');
  const seconds = 5;
  await page.evaluate(() => { window.presents = []; });
  const cpu2 = await rendererSeconds();
  await page.keyboard.press('ArrowDown');
  await sleep(seconds * 1000);
  const times = await page.evaluate(() => window.presents.slice());
  const cpu3 = await rendererSeconds();
  await page.mouse.click(...at(160, 100), {button: 'right'});
  const span = (times[times.length - 1] - times[1]) / 1000;
  console.log(`playback of ${basename(flic)}: ${((times.length - 2) / span).toFixed(1)} frames ` +
              `a second, renderer CPU ${(100 * (cpu3 - cpu2) / seconds).toFixed(1)}% of a core`);
}
await run.close();
