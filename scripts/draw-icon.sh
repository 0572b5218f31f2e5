#!/bin/sh
# Draws the program's icon in the program itself (data/icon.script, run headless by
# kinetra-script), cuts the 128 by 128 square around the disc out of it and writes the icon at
# every size desktops ask for into data/icons/kinetra-N.png: 256 doubles every pixel, so it stays
# as sharp as it was drawn; the smaller ones average squares of pixels, so they stay smooth.
# Needs a build in build/ (or KX_BUILD_DIR) and ImageMagick.
set -eu
cd "$(dirname "$0")/.."
build="${KX_BUILD_DIR:-build}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp data/icon.script "$work/icon.script"
(cd "$work" && "$OLDPWD/$build/tools/kinetra-script" --home "$work/home" icon.script 2>/dev/null)
convert "$work/icon.png" -crop 128x128+96+36 +repage "$work/drawn.png"
mkdir -p data/icons
for size in 16 32 48 64 128 256; do
    if [ "$size" -ge 128 ]; then filter=Point; else filter=Box; fi
    convert "$work/drawn.png" -filter "$filter" -resize "${size}x${size}" -strip \
        "data/icons/kinetra-$size.png"
done
echo "wrote data/icons/kinetra-{16,32,48,64,128,256}.png"
