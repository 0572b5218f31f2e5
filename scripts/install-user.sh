#!/bin/sh
# Builds Kinetra and installs it for the current user under ~/.local (or $PREFIX): the programs
# in bin, the menu entry, the icons, the FLI and FLC file type, the manual pages and the fonts in
# share. scripts/uninstall-user.sh takes away exactly what this put there.
#
# KX_BUILD_DIR names a folder already built to install from instead of building build-install.
set -eu
cd "$(dirname "$0")/.."
prefix="${PREFIX:-$HOME/.local}"
build="${KX_BUILD_DIR:-}"
if [ -z "$build" ]; then
    build=build-install
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix"
    cmake --build "$build" -j"$(nproc)"
fi
record="$prefix/share/kinetra/installed.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Everything below share/applications and share/mime, where the caches are made.
list_cache_places() {
    find "$prefix/share/applications" "$prefix/share/mime" 2>/dev/null | sort
}

# The record names every file installed, every cache file and folder the install made, and every
# folder it made for them; folders that were there before are not named.
[ -d "$prefix" ] || echo "dir $prefix" >>"$work/record"
cmake --install "$build" --prefix "$work/stage" >/dev/null
(cd "$work/stage" && find . -mindepth 1 -type d | sort) | while IFS= read -r dir; do
    dir="$prefix/${dir#./}"
    [ -d "$dir" ] || echo "dir $dir"
done >>"$work/record"
(cd "$work/stage" && find . ! -type d | sort) | sed "s|^\./|file $prefix/|" >>"$work/record"
list_cache_places >"$work/before"

cmake --install "$build" --prefix "$prefix"
# Menus and file managers learn of the new entry and file type.
command -v update-desktop-database >/dev/null 2>&1 &&
    update-desktop-database "$prefix/share/applications" || true
command -v update-mime-database >/dev/null 2>&1 && update-mime-database "$prefix/share/mime" || true

list_cache_places >"$work/after"
comm -13 "$work/before" "$work/after" | while IFS= read -r made; do
    if grep -qxF -e "file $made" -e "dir $made" "$work/record"; then
        continue
    elif [ -d "$made" ]; then
        echo "dir $made"
    else
        echo "cache $made"
    fi
done >>"$work/record"
echo "file $record" >>"$work/record"
cp "$work/record" "$record"
echo "Installed in $prefix; run kinetra (is $prefix/bin on your PATH?)."
