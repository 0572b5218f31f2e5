#!/bin/sh
# Draws the program's icon in the program itself (data/icon.script, run headless by
# kinetra-script) and cuts the 128 by 128 square around the disc into data/kinetra.png.
# Needs a build in build/ and ImageMagick.
set -eu
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp data/icon.script "$work/icon.script"
(cd "$work" && "$OLDPWD/build/tools/kinetra-script" --home "$work/home" icon.script 2>/dev/null)
convert "$work/icon.png" -crop 128x128+96+36 +repage -strip data/kinetra.png
echo "wrote data/kinetra.png"
