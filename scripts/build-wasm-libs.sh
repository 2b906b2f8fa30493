#!/usr/bin/env bash
# Builds the C libraries the web build links, for wasm with Debian's
# emscripten, from Debian's own source packages: zlib, libpng, libjpeg-turbo,
# freetype, liblzma, SDL2, SDL2_image (PNG and JPEG), SDL2_ttf (no harfbuzz)
# and SDL2_mixer (WAV, OGG through stb_vorbis). Everything is static and installed into one sysroot
# folder that the game's Emscripten build searches.
#
#   scripts/build-wasm-libs.sh [BUILD_ROOT]      (default: build)
#
#   BUILD_ROOT/wasm-src       unpacked source packages (apt-get source)
#   BUILD_ROOT/wasm-libs      each library's build folder and log
#   BUILD_ROOT/wasm-sysroot   include/, lib/, lib/cmake/; ".complete" marks a finished build
#
# A complete sysroot of this script's library set (the version in ".complete")
# is reused as it stands: delete it to build again.
# Libraries that do not depend on each other build at the same time;
# JOBS (default: the number of cores) bounds the compilers running at once.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_root=$(realpath -m "${1:-$root/build}")
src=$build_root/wasm-src
work=$build_root/wasm-libs
sysroot=$build_root/wasm-sysroot
stamp=$sysroot/.complete
jobs=${JOBS:-$(nproc)}
# Linking with emcc runs node tools whose modules Debian keeps there.
export NODE_PATH=/usr/share/nodejs
# Raised whenever the set of libraries or their options change.
version="libraries 2: with libjpeg-turbo"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
  exit 0
fi
for tool in emcc emcmake emconfigure emmake dpkg-source; do
  if ! command -v "$tool" > /dev/null; then
    echo "build-wasm-libs: $tool is missing (run scripts/install-deps.sh)" >&2
    exit 1
  fi
done
# An older set of libraries goes first, so nothing stale mixes in.
rm -rf "$sysroot" "$work"
mkdir -p "$src" "$work" "$sysroot"
started=$(date +%s)

# --- Sources ---------------------------------------------------------------------
source_packages=(zlib libpng1.6 libjpeg-turbo freetype xz-utils libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

fetch_sources() {
  (cd "$src" && apt-get source -q "${source_packages[@]}" > "$work/sources.log" 2>&1)
}

# The folder a source package unpacked into ("zlib" -> wasm-src/zlib-1.2.13.dfsg).
source_dir() {
  local found
  found=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  if [ -z "$found" ]; then
    echo "build-wasm-libs: no unpacked source for $1 in $src" >&2
    return 1
  fi
  echo "$found"
}

if ! source_dir libsdl2-mixer > /dev/null 2>&1 || ! source_dir libjpeg-turbo > /dev/null 2>&1; then
  echo "build-wasm-libs: fetching Debian's source packages into $src"
  if ! fetch_sources; then
    # The deb-src lists may not have been read yet since the entry was added.
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -q > /dev/null
    fetch_sources || { tail -n 20 "$work/sources.log" >&2; exit 1; }
  fi
fi

# --- Builders ----------------------------------------------------------------------
# Each builder runs with its output in wasm-libs/<name>.log.

cmake_library() {
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
}

build_zlib() {
  # zlib's configure builds in its own folder: work on a copy.
  rm -rf "$work/zlib" && cp -r "$(source_dir zlib)" "$work/zlib" && cd "$work/zlib"
  emconfigure ./configure --static --prefix="$sysroot"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_libpng() {
  cmake_library libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$sysroot"
}

# CMake's type-size checks misread wasm objects: the sizes are given (wasm32).
build_libjpeg() {
  cmake_library libjpeg "$(source_dir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}

build_freetype() {
  cmake_library freetype "$(source_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$sysroot" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_xz() {
  local dir
  dir=$(source_dir xz-utils)
  mkdir -p "$work/xz" && cd "$work/xz"
  emconfigure "$dir/configure" --host=wasm32-unknown-emscripten --prefix="$sysroot" --disable-shared \
    --disable-threads --disable-xz --disable-xzdec --disable-lzmadec --disable-lzmainfo --disable-scripts \
    --disable-nls --disable-doc
  emmake make -j "$jobs" -C src/liblzma
  emmake make -C src/liblzma install
}

build_sdl2() {
  cmake_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl2_image() {
  cmake_library sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DZLIB_ROOT="$sysroot"
}

build_sdl2_ttf() {
  cmake_library sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DZLIB_ROOT="$sysroot"
}

build_sdl2_mixer() {
  cmake_library sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF
}

# start NAME runs build_NAME in the background (output in wasm-libs/NAME.log);
# finish NAME waits for it and shows the log's end when it failed.
declare -A running
# Each build runs in its own process group, so a failure can end the builds
# still running with their compilers.
set -m
trap 'for pid in "${running[@]}"; do kill -- "-$pid" 2> /dev/null || true; done' EXIT
start() {
  ("build_$1" > "$work/$1.log" 2>&1) &
  running[$1]=$!
}
finish() {
  local name
  for name in "$@"; do
    if ! wait "${running[$name]}"; then
      echo "build-wasm-libs: $name failed; the end of $work/$name.log:" >&2
      tail -n 25 "$work/$name.log" >&2
      exit 1
    fi
  done
}

# --- Order: SDL2 (the longest, mostly serial configure checks), liblzma and
# libjpeg-turbo start at once beside zlib; libpng and freetype link zlib (freetype would
# otherwise compile its own copy); the SDL companions need SDL2 and those.
# Each build gets a share of the cores.
echo "build-wasm-libs: building the wasm libraries into $sysroot (logs in $work)"
jobs=$(( (jobs + 3) / 4 ))
start sdl2
start xz
start libjpeg
start zlib
finish zlib
start libpng
start freetype
finish libpng freetype libjpeg sdl2
start sdl2_image
start sdl2_ttf
start sdl2_mixer
finish sdl2_image sdl2_ttf sdl2_mixer xz
echo "$version" > "$stamp"
echo "build-wasm-libs: done in $(($(date +%s) - started)) s"
