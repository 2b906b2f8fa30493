#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Does nothing when every package is already present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev liblzma-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 xvfb xauth
)

# --- The game's server (src/server) and its tests ---------------------------
# SQLite and libpq for its two storage backends; the PostgreSQL server itself
# for the tests, which start their own in a temporary folder.
packages+=(libsqlite3-dev libpq-dev postgresql)
# --- end of the server's part ------------------------------------------------

# --- Browser tests (tests/web) -------------------------------------------
# Headless Chromium drives the web build over the DevTools protocol from a
# node script. Node and npm count as present when their commands exist (a
# newer node from another source is fine); npm fetches the script's one
# package, ws, at test time.
packages+=(chromium)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
# --- end of browser tests ------------------------------------------------

# Fuzzing (make fuzz): clang, and libFuzzer with the sanitizers' runtimes
# (only recommended by clang, so named here).
packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
need_update=0

# --- The web build: emscripten, fonttools (pyftsubset cuts the page's fonts),
# and Debian's source packages of the libraries it compiles for wasm
# (scripts/build-wasm-libs.sh fetches them with `apt-get source`, which needs
# dpkg-dev and a deb-src entry). The entry
# mirrors the system's own deb entry, so sources come from the same mirror.
for p in emscripten dpkg-dev fonttools; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
web_sources=/etc/apt/sources.list.d/solitaire-web-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  uri=$(grep -hs '^URIs:' /etc/apt/sources.list.d/debian.sources | head -n 1 | awk '{print $2}')
  if [ -z "$uri" ]; then
    uri=$(grep -hs '^deb http' /etc/apt/sources.list | head -n 1 | awk '{print $2}')
  fi
  echo "Adding the Debian source packages entry $web_sources"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uri:-http://deb.debian.org/debian}" | $sudo tee "$web_sources" > /dev/null
  need_update=1
fi
# --- end of the web build's part

if [ ${#missing[@]} -eq 0 ] && [ "$need_update" -eq 0 ]; then
  exit 0
fi

# Another apt may hold the package lists for a while: wait for it.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  apt_get update -q && break
  [ "$attempt" -eq 10 ] && exit 1
  sleep 15
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
