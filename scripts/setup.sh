#!/usr/bin/env bash
# Installs what building and testing Corvella needs, by Debian package name,
# and only what is missing. Sourced by play.sh and test.sh. Every package is
# named: the installs skip recommended packages, so one the build needs must
# not come in only as a recommendation (librsvg2-common, the SVG loader
# through which rsvg-convert draws the parts of composed pictures, is one).
#
# Building and playing the game (with its artwork and music).
corvella_play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libcurl4-openssl-dev libpng-dev libdeflate-dev libjpeg-dev nlohmann-json3-dev
  librsvg2-bin librsvg2-common imagemagick lame
)
# The browser build adds these (and Node.js, below).
corvella_web_packages=(emscripten libstb-dev zopfli)
# The tests and benchmarks add these (and npm).
corvella_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev xvfb
  openjdk-17-jdk-headless
  chromium
)
# Tools that a machine may have from elsewhere than Debian (Node.js and npm
# often are): installed from Debian only when the command is missing.
corvella_web_commands=(node:nodejs)
corvella_test_commands=(node:nodejs npm:npm)

# corvella_setup play|web|test: what playing, the browser build or the tests
# need (each takes in the ones before it; the tests take everything).
corvella_setup() {
  local packages=("${corvella_play_packages[@]}") commands=()
  case "${1:-play}" in
    play) ;;
    web) packages+=("${corvella_web_packages[@]}"); commands=("${corvella_web_commands[@]}") ;;
    test) packages+=("${corvella_web_packages[@]}" "${corvella_test_packages[@]}")
          commands=("${corvella_test_commands[@]}") ;;
    *) echo "corvella_setup: play, web or test, not '$1'" >&2; return 2 ;;
  esac
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  for c in "${commands[@]}"; do
    command -v "${c%%:*}" >/dev/null 2>&1 || missing+=("${c#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# corvella_build [TARGET]: the native build into build/; everything (tests
# and benchmarks included) unless a target is named. A first build for a
# target leaves the tests out, so playing needs none of their packages;
# the full build turns them on.
corvella_build() {
  local testing=()
  if [ -z "${1:-}" ]; then
    testing=(-DBUILD_TESTING=ON)
  elif [ ! -f build/CMakeCache.txt ]; then
    testing=(-DBUILD_TESTING=OFF)
  fi
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}"
  cmake --build build -j"$(nproc)" ${1:+--target "$1"}
}

# The browser build, into build-web/; the assets come from the native build.
corvella_build_web() {
  # Debian's emscripten runs its JavaScript helpers (acorn) from Debian's
  # Node.js modules, which a Node.js installed from elsewhere does not search.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCORVELLA_HOST_ASSETS="$PWD/build/assets"
  cmake --build build-web -j"$(nproc)"
}

# The browser tests' npm packages, as the lock file pins them.
corvella_npm() {
  [ -f node_modules/.package-lock.json ] && [ node_modules/.package-lock.json -nt package-lock.json ] && return 0
  npm ci --no-audit --no-fund
}
