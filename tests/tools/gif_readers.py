"""Reads an animated GIF with Pillow, ImageMagick, gifsicle and ffmpeg and compares every frame's
colours with the expected frames (PNG files named frame0001.png, ... in a folder).

    gif_readers.py OUT.gif FRAMES_DIR WORK_DIR

Prints one line per reader: "<reader> ok <frames>", or what differs. Also prints the delays
Pillow reads, in milliseconds.
"""
import glob
import os
import subprocess
import sys

from PIL import Image, ImageSequence


def rgb_frames(paths):
    return [Image.open(p).convert("RGB") for p in paths]


def first_difference(got, want):
    if len(got) != len(want):
        return "%d frames, not %d" % (len(got), len(want))
    for i, (g, w) in enumerate(zip(got, want)):
        if g.size != w.size:
            return "frame %d is %dx%d" % (i + 1, g.size[0], g.size[1])
        gp, wp = g.load(), w.load()
        for y in range(w.size[1]):
            for x in range(w.size[0]):
                if gp[x, y] != wp[x, y]:
                    return "frame %d at %d,%d is %s, not %s" % (i + 1, x, y, gp[x, y], wp[x, y])
    return None


def pillow(gif, work):
    return [f.convert("RGB") for f in ImageSequence.Iterator(Image.open(gif))]


def imagemagick(gif, work):
    subprocess.run(["convert", gif, "-coalesce", os.path.join(work, "im_%04d.png")], check=True)
    return rgb_frames(sorted(glob.glob(os.path.join(work, "im_*.png"))))


def gifsicle(gif, work):
    # Flipped and flipped back, every image is decoded and coded again by gifsicle itself.
    flipped = os.path.join(work, "flipped.gif")
    back = os.path.join(work, "back.gif")
    subprocess.run(["gifsicle", "--flip-horizontal", gif, "-o", flipped], check=True)
    subprocess.run(["gifsicle", "--flip-horizontal", flipped, "-o", back], check=True)
    return [f.convert("RGB") for f in ImageSequence.Iterator(Image.open(back))]


def ffmpeg(gif, work):
    subprocess.run(["ffmpeg", "-v", "error", "-i", gif, "-vsync", "0",
                    os.path.join(work, "ff_%04d.png")], check=True)
    return rgb_frames(sorted(glob.glob(os.path.join(work, "ff_*.png"))))


def main():
    gif, frames_dir, work = sys.argv[1:4]
    want = rgb_frames(sorted(glob.glob(os.path.join(frames_dir, "frame*.png"))))
    for reader in (pillow, imagemagick, gifsicle, ffmpeg):
        problem = first_difference(reader(gif, work), want)
        print(reader.__name__, problem if problem else "ok %d" % len(want))
    delays = [f.info.get("duration") for f in ImageSequence.Iterator(Image.open(gif))]
    print("delays", " ".join(str(d) for d in delays))


main()
