#!/bin/sh
# Times the picture import (kinetra-flic import, every photo a frame of one FLI) against
# ImageMagick's `mogrify -resize 320x200 +dither -colors 256` of the same photos, both on the
# same two cores in one run, and prints their wall and CPU times and the ratios: the import's
# time against mogrify's, and the import's CPU time against its wall time (one thread: about 1).
#
#   bench/import_vs_mogrify.sh BUILD_DIR [COUNT] [CPUS]
#
# COUNT photo-like pictures of 1280 by 800 (100 unless told; smooth plasma with a few hard-edged
# shapes, different for each) are made first with ImageMagick. CPUS is the taskset list both run
# on (0,1 unless told). Use a release build:
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_SDL=OFF -DKX_BUILD_TESTS=OFF
#   cmake --build build-rel -j4 --target kinetra-flic
set -eu

build=${1:?usage: import_vs_mogrify.sh BUILD_DIR [COUNT] [CPUS]}
count=${2:-100}
cpus=${3:-0,1}
tool="$build/tools/kinetra-flic"
[ -x "$tool" ] || { echo "no $tool: build the kinetra-flic target first" >&2; exit 1; }
for program in mogrify convert taskset; do
    command -v $program >/dev/null || { echo "$program is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/theirs"

i=1
while [ "$i" -le "$count" ]; do
    name=$(printf 'photo%03d.png' "$i")
    x=$(( (i * 97) % 900 + 100 )); y=$(( (i * 53) % 500 + 100 ))
    convert -seed "$i" -size 1280x800 plasma:fractal -blur 0x2 \
        -fill "rgb($(( i * 37 % 256 )),$(( i * 91 % 256 )),200)" \
        -draw "circle $x,$y $(( x + 120 )),$y" \
        -fill "rgb(250,$(( i * 13 % 256 )),20)" \
        -draw "rectangle $(( x / 2 )),$(( y + 150 )) $(( x / 2 + 300 )),$(( y + 230 ))" \
        -alpha off -depth 8 "PNG24:$work/ours/$name"
    cp "$work/ours/$name" "$work/theirs/$name"
    i=$((i + 1))
done

# Wall, user and system seconds of a command on the chosen cores.
timed() {
    /usr/bin/time -f '%e %U %S' -o "$work/time" taskset -c "$cpus" "$@" >/dev/null
    cat "$work/time"
}

ours=$(timed "$tool" import "$work"/ours/photo*.png "$work/photos.fli")
theirs=$(timed mogrify -resize 320x200 +dither -colors 256 "$work"/theirs/photo*.png)

echo "$count photos of 1280x800 on cpus $cpus"
echo "$ours" | awk '{ printf "kinetra-flic import: %.2f s wall, %.2f s CPU\n", $1, $2 + $3 }'
echo "$theirs" | awk '{ printf "mogrify:             %.2f s wall, %.2f s CPU\n", $1, $2 + $3 }'
echo "$ours $theirs" | awk '{ printf "import / mogrify (wall): %.3f\nimport CPU / wall:       %.3f\n",
                              $1 / $4, ($2 + $3) / $1 }'
