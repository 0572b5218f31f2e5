#!/bin/sh
# Times our GIF picture coder (bench_gif_codec's BM_GifEncode: the LZW coder alone, into memory)
# beside Pillow's GIF coder on the same four pictures, and prints the ratio for each. Rounds
# alternate between the two and the medians are compared, so both see the same machine.
#
#   bench/compare_pillow.sh BUILD_DIR [ROUNDS]
#
# Pillow's coder is driven as its own save drives it (an encoder for the whole picture at 8 bits,
# its output taken in blocks), without the file around it. Use a release build with the
# benchmarks: cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_BENCH=ON
# Pin it to one core for steady figures: taskset -c 3 bench/compare_pillow.sh build-bench
set -eu

build=${1:?usage: compare_pillow.sh BUILD_DIR [ROUNDS]}
bench="$build/bench/bench_gif_codec"
rounds=${2:-7}
[ -x "$bench" ] || { echo "no $bench: build with -DKX_BUILD_BENCH=ON first" >&2; exit 1; }
python=/usr/bin/python3
"$python" -c 'import PIL' 2>/dev/null || { echo "Pillow is not installed (python3-pil)" >&2; exit 1; }

exec "$python" - "$bench" "$rounds" <<'EOF'
import json, statistics, subprocess, sys, time
from PIL import Image

bench, rounds = sys.argv[1], int(sys.argv[2])

def noise(count, seed):  # the xorshift pictures of tests/files/gif_pictures.h
    x = (2463534242 ^ (seed * 0x9E3779B9)) & 0xFFFFFFFF
    out = bytearray(count)
    for i in range(count):
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        out[i] = x >> 24
    return bytes(out)

pictures = [
    ("flat", bytes([7]) * 64000),
    ("noise", noise(64000, 1)),
    ("bands", bytes(((x // 5 + y * 3) % 16 + y % 7) for y in range(200) for x in range(320))),
    ("all 256 colours", bytes(i % 256 for i in range(64000))),
]

def pillow_encode(im):
    encoder = Image._getencoder("P", "gif", "P", (8, False))
    encoder.setimage(im.im, (0, 0, 320, 200))
    size = 0
    while True:
        _, status, data = encoder.encode(65536)
        size += len(data)
        if status:
            break
    encoder.cleanup()
    return size

def pillow_us(im, seconds=0.5):
    pillow_encode(im)
    count, start = 0, time.perf_counter()
    while True:
        pillow_encode(im)
        count += 1
        elapsed = time.perf_counter() - start
        if elapsed >= seconds:
            return elapsed / count * 1e6

def ours_us():
    out = subprocess.run([bench, "--benchmark_filter=BM_GifEncode", "--benchmark_format=json",
                          "--benchmark_min_time=0.5"], check=True, capture_output=True, text=True)
    runs = json.loads(out.stdout)["benchmarks"]
    return {r["label"]: r["real_time"] for r in runs}

images = [(name, Image.frombytes("P", (320, 200), pixels)) for name, pixels in pictures]
ours = {name: [] for name, _ in pictures}
theirs = {name: [] for name, _ in pictures}
for _ in range(rounds):
    for name, t in ours_us().items():
        ours[name].append(t)
    for name, im in images:
        theirs[name].append(pillow_us(im))

print(f"{'picture':<16} {'ours us':>9} {'Pillow us':>10} {'ours/Pillow':>12}   ({rounds} rounds, medians)")
for name, _ in pictures:
    a, b = statistics.median(ours[name]), statistics.median(theirs[name])
    print(f"{name:<16} {a:9.1f} {b:10.1f} {a / b:12.2f}")
EOF
