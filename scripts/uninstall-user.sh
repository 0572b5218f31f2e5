#!/bin/sh
# Removes what scripts/install-user.sh installed, file by file, as its install listed them.
set -eu
cd "$(dirname "$0")/.."
manifest=build-install/install_manifest.txt
if [ ! -f "$manifest" ]; then
    echo "Nothing to uninstall: $manifest is missing (was scripts/install-user.sh run here?)."
    exit 1
fi
while IFS= read -r file; do
    rm -f "$file"
done <"$manifest"
prefix="${PREFIX:-$HOME/.local}"
command -v update-desktop-database >/dev/null 2>&1 &&
    update-desktop-database "$prefix/share/applications" || true
command -v update-mime-database >/dev/null 2>&1 && update-mime-database "$prefix/share/mime" || true
echo "Uninstalled."
