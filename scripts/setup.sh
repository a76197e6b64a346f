#!/usr/bin/env bash
# Installs what building and testing Corvella needs, by Debian package name,
# and only what is missing. Sourced by play.sh and test.sh.
corvella_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libcurl4-openssl-dev libpng-dev libdeflate-dev libjpeg-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev xvfb
  librsvg2-bin imagemagick lame
  openjdk-17-jdk-headless
  emscripten libstb-dev chromium
)
# Tools that a machine may have from elsewhere than Debian (Node.js and npm
# often are): installed from Debian only when the command is missing.
corvella_commands=(node:nodejs npm:npm)

corvella_setup() {
  local missing=()
  for p in "${corvella_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  for c in "${corvella_commands[@]}"; do
    command -v "${c%%:*}" >/dev/null 2>&1 || missing+=("${c#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

corvella_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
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
