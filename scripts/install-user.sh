#!/bin/sh
# Builds Kinetra and installs it for the current user under ~/.local: the programs in
# ~/.local/bin, the menu entry, the icon, the FLI file type and the fonts in ~/.local/share.
# scripts/uninstall-user.sh takes away exactly what this put there.
set -eu
cd "$(dirname "$0")/.."
prefix="${PREFIX:-$HOME/.local}"
cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build build-install -j"$(nproc)"
cmake --install build-install
# Menus and file managers learn of the new entry and file type.
command -v update-desktop-database >/dev/null 2>&1 &&
    update-desktop-database "$prefix/share/applications" || true
command -v update-mime-database >/dev/null 2>&1 && update-mime-database "$prefix/share/mime" || true
echo "Installed in $prefix; run kinetra (is $prefix/bin on your PATH?)."
