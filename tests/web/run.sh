#!/bin/sh
# The web build's tests: its page in headless Chromium and its kinetra-script under node, each
# against the desktop build's programs.
#
#   tests/web/run.sh WEB_BUILD NATIVE_TOOLS
#
# WEB_BUILD is the folder scripts/web.sh built (build-web/), NATIVE_TOOLS the desktop build's
# tools/ folder with kinetra-script and kinetra-flic. Installs what is missing: Chromium and
# ImageMagick from Debian, puppeteer-core from npm (into WEB_BUILD, without the browser of its
# own it would otherwise download).
set -eu
web=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

missing=""
command -v chromium >/dev/null 2>&1 || [ -n "${KX_CHROMIUM:-}" ] || missing="chromium"
command -v convert >/dev/null 2>&1 || missing="$missing imagemagick"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "run.sh: missing:$missing. Run this once as root, then try again:"
        echo "  sudo apt-get install -y --no-install-recommends $missing"
        exit 1
    fi
    apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

modules="$web/test-modules"
if ! cmp -s "$here/package.json" "$modules/package.json" ||
    [ ! -d "$modules/node_modules/puppeteer-core" ]; then
    mkdir -p "$modules"
    cp "$here/package.json" "$modules/package.json"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund \
        --no-package-lock --loglevel=error)
fi

export KX_NODE_MODULES="$modules/node_modules"
export KX_WEB_SITE="$web/site"
export KX_WEB_TOOLS="$web/tools"
export KX_NATIVE_TOOLS="$native"
exec node --test "$here/script.test.mjs" "$here/page.test.mjs"
