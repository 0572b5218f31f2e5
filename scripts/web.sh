#!/bin/sh
# Kinetra in a web browser.
#
#   scripts/web.sh build         installs what is missing and builds the page into build-web/site/
#   scripts/web.sh [serve] [PORT] builds, then serves the page on 127.0.0.1 and prints its address
#   scripts/web.sh test [NATIVE]  builds, then runs the browser tests in headless Chromium against
#                                 the desktop build in NATIVE (build-ci/ by default)
#
# The compiler is Debian's emscripten. The libraries the program links (zlib, libpng, giflib,
# libimagequant) are compiled for the browser from Debian's own source packages, of the versions
# the desktop build links, so that both builds read and write pictures the same way.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-web"
deps="$build/deps"
prefix="$deps/prefix"
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

# emcc runs parts of itself under node with modules Debian keeps in its own folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

say() {
    echo "web.sh: $*"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Installs the Debian packages named that are missing; without root, names the apt line to run.
install_packages() {
    missing=""
    for package in "$@"; do
        installed "$package" || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        say "some packages are missing. Run this once as root, then try again:"
        echo "  sudo apt-get install -y --no-install-recommends$missing"
        exit 1
    fi
    apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# ---- The libraries, from Debian's sources --------------------------------------------------

# apt-get with package lists of its own under build-web/, which name Debian's source archives, so
# that the system's apt settings stay as they are.
source_apt() {
    apt-get -o Dir::Etc::SourceList="$deps/apt/sources.list" \
        -o Dir::Etc::SourceParts="$deps/apt/parts" -o Dir::State::Lists="$deps/apt/lists" \
        -o Dir::Cache="$deps/apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# The archives the system's own package lists come from, as source archives.
debian_source_archives() {
    apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' | sort -u
}

update_source_lists() {
    [ -f "$deps/apt/updated" ] && return 0
    mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial"
    debian_source_archives >"$deps/apt/sources.list"
    if [ ! -s "$deps/apt/sources.list" ] && [ "$(id -u)" -eq 0 ]; then
        apt-get update
        debian_source_archives >"$deps/apt/sources.list"
    fi
    if [ ! -s "$deps/apt/sources.list" ]; then
        say "apt knows no Debian archive yet: run apt-get update first"
        exit 1
    fi
    source_apt -q update
    touch "$deps/apt/updated"
}

# Unpacks the source of the Debian package that built binary package $1 (the desktop build's
# version when the archive still has it) into $deps/src/$2.
fetch_source() {
    [ -d "$deps/src/$2" ] && return 0
    update_source_lists
    name=$(dpkg-query -W -f='${source:Package}' "$1")
    version=$(dpkg-query -W -f='${source:Version}' "$1")
    download="$deps/download/$2"
    rm -rf "$download"
    mkdir -p "$download"
    log="$deps/apt/source.log"
    if ! (cd "$download" && { source_apt -q -d source "$name=$version" ||
        source_apt -q -d source "$name"; }) >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
    # apt checked the files against the archive's signed lists as it fetched them.
    mkdir -p "$deps/src"
    dpkg-source --no-check -x "$download"/*.dsc "$deps/src/$2" >/dev/null
    rm -f "$deps/src/"*.orig.tar.* "$deps/src/"*.debian.tar.*
    rm -rf "$download"
}

# Compiles the C files named into $prefix/lib/lib$1.a; $2 is the source folder, $3 the flags.
compile_library() {
    library=$1 dir=$2 flags=$3
    shift 3
    objects="$deps/obj/$library"
    mkdir -p "$objects" "$prefix/lib"
    for file in "$@"; do echo "$file"; done |
        (cd "$dir" && xargs -P "$jobs" -I{} sh -c \
            "emcc $flags -c '{}' -o '$objects/\$(basename '{}' .c).o'")
    rm -f "$prefix/lib/lib$library.a"
    emar rcs "$prefix/lib/lib$library.a" "$objects"/*.o
}

install_headers() {
    dir=$1
    shift
    mkdir -p "$prefix/include"
    for header in "$@"; do cp "$dir/$header" "$prefix/include/"; done
}

build_zlib() {
    fetch_source zlib1g-dev zlib
    src="$deps/src/zlib"
    compile_library z "$src" "-O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H" adler32.c compress.c crc32.c \
        deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c \
        trees.c uncompr.c zutil.c
    install_headers "$src" zlib.h zconf.h
}

build_libpng() {
    fetch_source libpng-dev libpng
    src="$deps/src/libpng"
    cp "$src/scripts/pnglibconf.h.prebuilt" "$src/pnglibconf.h"
    compile_library png16 "$src" "-O2 -I$prefix/include" png.c pngerror.c pngget.c pngmem.c \
        pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c \
        pngwrite.c pngwtran.c pngwutil.c
    ln -sf libpng16.a "$prefix/lib/libpng.a"
    install_headers "$src" png.h pngconf.h pnglibconf.h
}

build_giflib() {
    fetch_source libgif-dev giflib
    src="$deps/src/giflib"
    compile_library gif "$src" "-O2" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c \
        gif_hash.c openbsd-reallocarray.c quantize.c
    install_headers "$src" gif_lib.h
}

# The desktop library is built with its SSE code, which the browser runs as WebAssembly's SIMD,
# so that both reduce colours with the same arithmetic. Its start-up check for SSE knows the
# processors that always have it by the name __amd64. Its palette is sorted as the desktop's C
# library sorts (stable_qsort.c).
build_libimagequant() {
    fetch_source libimagequant-dev libimagequant
    src="$deps/src/libimagequant"
    cp "$root/src/platform/web/deps/stable_qsort.c" "$src/"
    compile_library imagequant "$src" \
        "-O2 -std=c99 -DNDEBUG -msimd128 -msse -DUSE_SSE=1 -D__amd64 -Dqsort=kx_stable_qsort" \
        blur.c kmeans.c libimagequant.c mediancut.c mempool.c nearest.c pam.c stable_qsort.c
    install_headers "$src" libimagequant.h
    mkdir -p "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/imagequant.pc" <<EOF
prefix=$prefix
Name: imagequant
Description: Palette quantization library
Version: $(cat "$src/version.txt" 2>/dev/null || echo 2)
Libs: -L\${prefix}/lib -limagequant
Cflags: -I\${prefix}/include
EOF
}

# Built again whenever this script or the sources it adds change.
build_libraries() {
    recipe=$(cat "$0" "$root"/src/platform/web/deps/* | cksum)
    [ "$(cat "$deps/built" 2>/dev/null)" = "$recipe" ] && return 0
    say "building zlib, libpng, giflib and libimagequant for the browser"
    rm -rf "$deps/obj" "$prefix"
    build_zlib
    build_libpng
    build_giflib
    build_libimagequant
    echo "$recipe" >"$deps/built"
}

# ---- The program ---------------------------------------------------------------------------

build_program() {
    install_packages emscripten cmake ninja-build pkg-config dpkg-dev xz-utils bzip2
    build_libraries
    # Configured until a configuration succeeded (it leaves the build files); a new folder uses
    # Ninja, one made before keeps its generator.
    if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
        CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}" EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" \
            emcmake cmake -S . -B "$build" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
            -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_INSTALL_PREFIX=/usr \
            -DKX_BUILD_SDL=OFF -DKX_BUILD_TESTS=OFF >/dev/null
    fi
    EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" \
        cmake --build "$build" -j"$jobs" --target kinetra-web kinetra-script
    say "the page is in $build/site/"
}

serve() {
    echo "Ctrl+C stops the server."
    exec node "$root/scripts/web-serve.mjs" "$build/site" "${1:-8470}"
}

# The desktop build's tools the tests compare with: those of the folder named, of the test
# build scripts/test.sh makes when it is there, or else built in build/.
native_tools() {
    for dir in "$@" "$root/build-ci"; do
        if [ -x "$dir/tools/kinetra-script" ] && [ -x "$dir/tools/kinetra-flic" ]; then
            echo "$dir/tools"
            return
        fi
    done
    "$root/scripts/setup.sh" >&2
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
    cmake --build build -j"$jobs" --target kinetra-script kinetra-flic >&2
    echo "$root/build/tools"
}

command=${1:-serve}
[ $# -gt 0 ] && shift
case "$command" in
    build)
        build_program
        ;;
    serve)
        build_program
        serve "$@"
        ;;
    test)
        build_program
        exec "$root/tests/web/run.sh" "$build" "$(native_tools "$@")"
        ;;
    *)
        echo "usage: scripts/web.sh [build | serve [PORT] | test [NATIVE_BUILD]]" >&2
        exit 2
        ;;
esac
