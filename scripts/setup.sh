#!/bin/sh
# Makes sure the packages the build and the tests need are installed (Debian 12).
# As root it installs what is missing; otherwise it prints the one apt line to run and fails.
set -eu

packages="build-essential cmake libsdl2-dev libpng-dev libgtest-dev libgmock-dev
libbenchmark-dev libgif-dev libimagequant-dev ffmpeg xvfb xauth imagemagick python3-pil
gifsicle desktop-file-utils pkg-config zlib1g-dev clang ninja-build"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
else
    echo "Some packages are missing. Run this once as root, then try again:"
    echo "  sudo apt-get install -y" $packages
    exit 1
fi
