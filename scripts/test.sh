#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and UBSan in build-ci/ and
# runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."

scripts/setup.sh

options="-DKX_SANITIZE=ON"
if [ -d bench ]; then
    options="$options -DKX_BUILD_BENCH=ON"
fi
# -O1 with line tables: the sanitizers' reports keep their file and line, and the build takes
# half the time of -O2 with full debug information.
# shellcheck disable=SC2086
cmake -S . -B build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" $options
cmake --build build-ci -j"$(nproc)"

# The tests run on the headless backend; a virtual display is given to any that open a window.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a ctest --test-dir build-ci -j"$(nproc)" --output-on-failure
fi
exec ctest --test-dir build-ci -j"$(nproc)" --output-on-failure
