// The web build's kinetra-script, run by node, against the desktop build's: the same script
// gives the same shot files, byte for byte, pictures imported from PNG and GIF included.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {makeTempDir} from './browser.mjs';
import {runNativeScript, runWebScript} from './native.mjs';
import {kDismissNotice, kDrawThreeFrames, withShotFiles} from './steps.mjs';

const kSource = new URL('../..', import.meta.url).pathname;

function assertSameShotFiles(script, options = []) {
  const work = makeTempDir('script');
  try {
    runNativeScript(join(work, 'native'), script, options);
    runWebScript(join(work, 'web'), script, options);
    const shots = [...script.matchAll(/^shot (.*)$/gm)].map((match) => match[1]);
    assert.ok(shots.length > 0);
    for (const shot of shots) {
      assert.ok(readFileSync(join(work, 'web', shot)).equals(readFileSync(join(work, 'native', shot))),
                `${shot} differs`);
    }
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

test('the README screenshot script', () => {
  assertSameShotFiles(readFileSync(join(kSource, 'docs/screenshot.script'), 'utf8'));
});

test('three frames drawn with two tools and stepped through', () => {
  assertSameShotFiles(withShotFiles(kDismissNotice + kDrawThreeFrames +
                                    'shot third\nkey Up\nshot first\nkey Down\nwait 40\nshot played\n'));
});

test('true-colour PNG and GIF pictures opened at start', () => {
  const work = makeTempDir('pictures');
  try {
    for (const picture of ['in.png', 'in.gif']) {
      const path = join(work, picture);
      execFileSync('convert', ['-size', '240x150', 'gradient:teal-yellow', '-swirl', '200', path]);
      assertSameShotFiles(withShotFiles(kDismissNotice + 'shot opened\n'), ['--open', path]);
    }
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
});
