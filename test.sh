#!/usr/bin/env bash
# Sets up, builds (the native game and the browser build) and runs every
# test, the browser tests in Chromium included.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
corvella_setup test
corvella_build
corvella_build_web
corvella_npm
export SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitized-monkey.sh
