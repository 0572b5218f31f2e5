#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and UBSan in build-ci/ and
# runs the whole test suite; then builds the web version in build-web/ and runs its tests in a
# browser.
set -eu
cd "$(dirname "$0")/.."

scripts/setup.sh

options="-DKX_SANITIZE=ON"
if [ -d bench ]; then
    options="$options -DKX_BUILD_BENCH=ON"
fi
# New build folders use Ninja, which schedules the whole build at once and checks what is out of
# date in a fraction of make's time; a folder made before keeps its generator.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
# -O1 with line tables: the sanitizers' reports keep their file and line, and the build takes
# half the time of -O2 with full debug information.
# shellcheck disable=SC2086
cmake -S . -B build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" $options
cmake --build build-ci -j"$(nproc)"

# The tests run on the headless backend; a virtual display is given to any that open a window.
status=0
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a ctest --test-dir build-ci -j"$(nproc)" --output-on-failure || status=$?
else
    ctest --test-dir build-ci -j"$(nproc)" --output-on-failure || status=$?
fi

# The web build, and its page in headless Chromium, each against this build's tools.
scripts/web.sh test build-ci || status=$?
exit "$status"
