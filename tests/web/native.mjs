// The desktop build's command-line programs, run for the pictures and files the web build must
// match: kinetra-script on the headless backend, kinetra-flic on FLI files.
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {decodePng} from './png.mjs';

export const nativeTools = process.env.KX_NATIVE_TOOLS;
export const webTools = process.env.KX_WEB_TOOLS;

// Runs the script in `dir` on a new program folder there, as a new user's first start;
// `options` go before the script (--open FILE).
export function runNativeScript(dir, script, options = []) {
  mkdirSync(dir, {recursive: true});
  writeFileSync(join(dir, 'run.script'), script);
  execFileSync(join(nativeTools, 'kinetra-script'),
               ['--home', join(dir, 'home'), ...options, 'run.script'],
               {cwd: dir, stdio: ['ignore', 'ignore', 'pipe']});
}

// The same script on the web build's kinetra-script, which node runs.
export function runWebScript(dir, script, options = []) {
  mkdirSync(dir, {recursive: true});
  writeFileSync(join(dir, 'run.script'), script);
  execFileSync(process.execPath,
               [join(webTools, 'kinetra-script.js'), '--home', join(dir, 'home'), ...options,
                'run.script'],
               {cwd: dir, stdio: ['ignore', 'ignore', 'pipe']});
}

export function shotPixels(path) {
  return decodePng(readFileSync(path)).rgba;
}

// The frames of an FLI file as kinetra-flic takes them out: the PNG files' bytes, in order.
export function flicFrames(fli, dir) {
  mkdirSync(dir, {recursive: true});
  execFileSync(join(nativeTools, 'kinetra-flic'), ['png', fli, dir], {stdio: 'ignore'});
  return readdirSync(dir).sort().map((name) => readFileSync(join(dir, name)));
}

export function flicToGif(fli, gif) {
  execFileSync(join(nativeTools, 'kinetra-flic'), ['gif', fli, gif], {stdio: 'ignore'});
  return readFileSync(gif);
}
