#!/bin/sh
# Times decoding one FLI file with our decoder (kinetra-flic decode) and with ffmpeg, each decoding
# the whole file the same number of times in one process, and prints the ratio.
#
# Without a file of your own it also times kinetra-flic build on the generated pictures, given ten
# times over, against ffmpeg only reading the same pictures single-threaded, and prints the peak
# memory of building the 120 frames and the 1200 (it stays the same: build streams).
#
#   bench/compare_ffmpeg.sh BUILD_DIR [FILE.fli] [REPEATS]
#
# Without a file, one of 120 frames (a painted picture with a moving block, brush strokes, a
# scroll and colour changes) is built from generated PNG pictures with kinetra-flic build.
# Use a release build: cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_SDL=OFF
set -eu

build=${1:?usage: compare_ffmpeg.sh BUILD_DIR [FILE.fli] [REPEATS]}
tool="$build/tools/kinetra-flic"
repeats=${3:-50}
[ -x "$tool" ] || { echo "no $tool: build the kinetra-flic target first" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

if [ $# -ge 2 ] && [ -n "$2" ]; then
    fli=$2
else
    fli="$work/sample.fli"
    python3 - "$work" <<'EOF'
import struct, sys, zlib

def png(path, pixels, palette):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    rows = b''.join(b'\0' + bytes(pixels[y * 320:(y + 1) * 320]) for y in range(200))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 320, 200, 8, 3, 0, 0, 0)) +
                chunk(b'PLTE', bytes(palette)) + chunk(b'IDAT', zlib.compress(rows, 1)) +
                chunk(b'IEND', b''))

base = [((x // 16 + y // 16) % 2) * 90 + (y // 4 if y < 60 else x * 7 // 320 + 100)
        for y in range(200) for x in range(320)]
base = [v % 256 for v in base]
for n in range(120):
    p = base[n * 320:] + base[:n * 320] if n >= 100 else list(base)  # the last frames scroll
    bx, by = 10 + n * 2, 40 + (n * 3) % 100
    for y in range(by, by + 30):
        for x in range(bx, min(bx + 40, 320)):
            p[y * 320 + x] = 200
    for i in range(n % 40):  # a growing brush stroke
        for d in range(5):
            p[(120 + i) * 320 + 60 + i + d] = 15
    shift = n // 30  # colours change every 30 frames
    palette = []
    for i in range(256):
        palette += [(i * 4 + shift * 16) % 256, (i * 2) % 256, (255 - i + shift * 8) % 256]
    png('%s/f%03d.png' % (sys.argv[1], n), p, palette)
EOF
    "$tool" build "$fli" --speed 4 "$work"/f*.png >/dev/null
fi

now_ns() { date +%s%N; }

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

if [ -z "${2:-}" ]; then
    pngs=""
    for pass in 1 2 3 4 5 6 7 8 9 10; do pngs="$pngs $(echo "$work"/f*.png)"; done
    # shellcheck disable=SC2086  # the names are ours, without spaces
    "$tool" build "$work/warm.fli" $pngs >/dev/null
    start=$(now_ns)
    # shellcheck disable=SC2086
    "$tool" build "$work/ten.fli" $pngs >/dev/null
    end=$(now_ns)
    build_ns=$((end - start))
    start=$(now_ns)
    ffmpeg -v error -threads 1 -stream_loop 9 -i "$work/f%03d.png" -f null - 2>/dev/null
    end=$(now_ns)
    read_ns=$((end - start))
    echo "build of 1200 frames (reading, encoding, writing): $((build_ns / 1000000)) ms"
    echo "ffmpeg -threads 1 reading the same 1200 PNGs:       $((read_ns / 1000000)) ms"
    awk -v a="$read_ns" -v b="$build_ns" 'BEGIN { printf "ffmpeg reading / our build = %.2f\n", a / b }'
    if [ -x /usr/bin/time ]; then
        # shellcheck disable=SC2086
        echo "build peak memory: $(peak_kb "$tool" build "$work/one.fli" "$work"/f*.png) KB for 120 frames," \
            "$(peak_kb "$tool" build "$work/ten.fli" $pngs) KB for 1200"
    fi
fi

"$tool" decode "$fli" >/dev/null  # warm the file cache
start=$(now_ns)
ours=$("$tool" decode "$fli" --repeat "$repeats")
end=$(now_ns)
ours_ns=$((end - start))

ffmpeg -v error -i "$fli" -f null - >/dev/null 2>&1
start=$(now_ns)
ffmpeg -v error -stream_loop $((repeats - 1)) -i "$fli" -fps_mode passthrough -f null - 2>/dev/null
end=$(now_ns)
ffmpeg_ns=$((end - start))

ffmpeg_frames=$(ffmpeg -stream_loop $((repeats - 1)) -i "$fli" -fps_mode passthrough -f null - 2>&1 |
    tr '\r' '\n' | sed -n 's/^frame= *\([0-9]*\).*/\1/p' | tail -1)
echo "file: $fli ($(wc -c <"$fli") bytes), $repeats passes"
echo "ours (kinetra-flic decode, whole process): $((ours_ns / 1000000)) ms; $ours"
echo "ffmpeg (-f null, whole process):           $((ffmpeg_ns / 1000000)) ms; $ffmpeg_frames frames"
awk -v a="$ffmpeg_ns" -v b="$ours_ns" 'BEGIN { printf "ffmpeg time / our time = %.2f\n", a / b }'
