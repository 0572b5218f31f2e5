#!/bin/sh
# Removes what scripts/install-user.sh installed under ~/.local (or $PREFIX), as its record
# names it: every file installed, the caches the install generated (remade instead when other
# programs' entries or file types are still there) and the folders it made, once they are empty.
set -eu
prefix="${PREFIX:-$HOME/.local}"
record="$prefix/share/kinetra/installed.txt"
if [ ! -f "$record" ]; then
    echo "Nothing to uninstall: $record is missing (was scripts/install-user.sh run?)."
    echo "An install made before that record was kept lists its files in"
    echo "build-install/install_manifest.txt."
    exit 1
fi
entries=$(cat "$record")
apps="$prefix/share/applications"
mime="$prefix/share/mime"

# The paths of one kind of entry; the record's last line counts whatever it ends with.
paths_of() {
    printf '%s\n' "$entries" | sed -n "s/^$1 //p"
}

paths_of file | while IFS= read -r file; do rm -f -- "$file"; done

has_desktop_entries() { ls "$apps"/*.desktop >/dev/null 2>&1; }
has_mime_packages() { ls "$mime"/packages/*.xml >/dev/null 2>&1; }
if has_desktop_entries; then
    command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$apps" || true
fi
if has_mime_packages; then
    command -v update-mime-database >/dev/null 2>&1 && update-mime-database "$mime" || true
fi
paths_of cache | while IFS= read -r cache; do
    case "$cache" in
        "$apps"/*) has_desktop_entries || rm -f -- "$cache" ;;
        "$mime"/*) has_mime_packages || rm -f -- "$cache" ;;
    esac
done

# Deepest first, so a folder's own folders are gone before it; one still holding something stays.
paths_of dir | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2- |
    while IFS= read -r dir; do rmdir -- "$dir" 2>/dev/null || true; done
echo "Uninstalled."
