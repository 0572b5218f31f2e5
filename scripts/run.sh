#!/bin/sh
# Installs what is missing, builds the program in build/ and starts it.
set -eu
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target kinetra -j"$(nproc)"
exec build/src/kinetra "$@"
