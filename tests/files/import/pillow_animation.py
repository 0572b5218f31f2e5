"""Writes an animated GIF with Pillow, with transparency and every kind of disposal, and beside
it the frames as Pillow's reader composites them (RGBA, one raw file each) and their delays.

    pillow_animation.py DIR
"""
import sys
from PIL import Image

W, H = 80, 50
# black, red, blue, green, yellow, and white as the transparent index
PALETTE = [0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 0, 255, 255, 255] + [0] * (250 * 3)
CLEAR = 5


def frame(fill, box=None, colour=None):
    im = Image.new('P', (W, H), fill)
    im.putpalette(PALETTE)
    if box:
        for y in range(box[1], box[3]):
            for x in range(box[0], box[2]):
                im.putpixel((x, y), colour)
    return im


out = sys.argv[1]
# Red all over and kept; a blue box then its area cleared; a green box then the picture before
# it restored, shown twice as long; a yellow band.
frames = [frame(1), frame(CLEAR, (10, 10, 30, 30), 2), frame(CLEAR, (40, 5, 70, 25), 3),
          frame(CLEAR, (0, 30, 80, 50), 4)]
frames[0].save(out + '/anim.gif', save_all=True, append_images=frames[1:],
               duration=[100, 100, 200, 100], disposal=[1, 2, 3, 1], transparency=CLEAR, loop=0,
               optimize=False)
im = Image.open(out + '/anim.gif')
with open(out + '/delays.txt', 'w') as delays:
    for i in range(im.n_frames):
        im.seek(i)
        delays.write('%d\n' % im.info['duration'])
        with open('%s/frame%d.rgba' % (out, i), 'wb') as f:
            f.write(im.convert('RGBA').tobytes())
