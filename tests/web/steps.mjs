// Steps of the program's script language shared by the browser tests and their desktop
// references.

// A first start shows "Kinetra isn't configured." until a key comes.
export const kDismissNotice = 'key Enter\n';

// Three frames through the frame count of the FRAMES panel, then back to the menus; a line on
// the first frame, a line in another colour on the second, a filled box on the third.
export const kDrawThreeFrames = [
  'click 160 192', 'click 300 144', 'key Esc', 'type 3', 'key Enter', 'key space',
  'drag 40 60 280 60', 'key Right',
  'click 156 171', 'drag 40 80 280 80', 'key Right',
  'click 102 172', 'click 60 90', 'click 200 130', '',
].join('\n');

// The FLIC menu's FILES panel saves the flic as OUT.FLI in the program's folder; then the
// program quits.
export const kSaveAsOutAndQuit = [
  'key F', 'key F', 'click 20 180', 'click 220 121', 'key Esc', 'type OUT', 'key Enter',
  'click 290 154', 'key q', 'key y', '',
].join('\n');

// The shots of a script as the desktop program writes them: "shot NAME" becomes NAME.png.
export function withShotFiles(script) {
  return script.replace(/^shot (.*)$/gm, 'shot $1.png');
}
