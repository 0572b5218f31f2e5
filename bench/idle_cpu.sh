#!/bin/sh
# Measures the program's CPU use under Xvfb: idle, then while xdotool moves the pointer over the
# window, and prints both as a share of one core (the X server's own share beside it).
#
#   bench/idle_cpu.sh BUILD_DIR [SECONDS] [FRAMEBUFFER]
#
# FRAMEBUFFER (opengl, opengles2, software) sets SDL_FRAMEBUFFER_ACCELERATION, which keeps the
# window's picture in a texture of that renderer instead of X11's own framebuffer, to compare the
# two; without it the program chooses. Use a release build:
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target kinetra
set -eu

build=${1:?usage: idle_cpu.sh BUILD_DIR [SECONDS] [FRAMEBUFFER]}
seconds=${2:-5}
program="$build/src/kinetra"
[ -x "$program" ] || { echo "no kinetra program in $build: build the kinetra target" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
display=:$((90 + $$ % 100))
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
# A fresh program folder and home, so the run neither reads nor changes the reader's own.
export XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$XDG_DATA_HOME" "$HOME"
[ -n "${3:-}" ] && export SDL_FRAMEBUFFER_ACCELERATION=$3
"$program" >/dev/null 2>&1 &
app=$!
sleep 2
# The first start shows a notice; a key press dismisses it, leaving the program at its main loop.
window=$(xdotool search --sync --name "Vexmoor Kinetra" | head -n 1)
xdotool windowfocus --sync "$window" key Return 2>/dev/null || xdotool key Return
sleep 1

# CPU time in clock ticks of a process (user + system).
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
hz=$(getconf CLK_TCK)
# Times the program's main thread went to sleep and woke again.
wakeups() {
    awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"
}

# Prints the share of one core that the program and the X server used over the last interval.
measure() {
    label=$1
    shift
    app0=$(cpu_ticks $app)
    x0=$(cpu_ticks $xvfb)
    w0=$(wakeups $app)
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    app1=$(cpu_ticks $app)
    x1=$(cpu_ticks $xvfb)
    w1=$(wakeups $app)
    awk -v l="$label" -v a=$((app1 - app0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v s="$start" \
        -v e="$end" -v hz="$hz" 'BEGIN { t = e - s
        printf "%-16s program %5.1f %% of a core, %4.0f wake-ups/s; X server %5.1f %%\n",
        l, 100 * a / hz / t, w / t, 100 * x / hz / t }'
}

# Circles the pointer over the picture, one step every 5 ms.
move_pointer_in_window() {
    steps=$((seconds * 200))
    python3 - "$steps" "$window" <<'EOF' > "$work/moves"
import math, sys
steps, window = int(sys.argv[1]), sys.argv[2]
for i in range(steps):
    a = i * 2 * math.pi / 200
    print(f"mousemove --window {window} {int(480 + 300 * math.cos(a))} "
          f"{int(300 + 200 * math.sin(a))}")
    print("sleep 0.005")
EOF
    xdotool "$work/moves"
}

echo "framebuffer: ${SDL_FRAMEBUFFER_ACCELERATION:-program's choice}"
measure "idle" sleep "$seconds"
measure "pointer motion" move_pointer_in_window
