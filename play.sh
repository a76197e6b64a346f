#!/usr/bin/env bash
# Sets up, builds and opens the game in a window.
#   ./play.sh web [PORT]   builds the browser version and serves it on this machine
# Installs and builds only what playing needs; ./test.sh takes the rest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
if [ "${1:-}" = web ]; then
  corvella_setup web
  corvella_build assets
  corvella_build_web
  exec node scripts/serve-web.mjs build-web "${2:-8080}"
fi
corvella_setup play
corvella_build corvella
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'TXT'
The game is built, but there is no display here, so its window cannot open.
Run it headless under a script instead, for example:

  printf 'frames 60\ntap 398 177\nseconds 2\nscreenshot title.png\ndump -\n' |
    build/corvella --headless --script -

or give it a virtual display (the window stays invisible there):

  sudo apt-get install xvfb xauth && xvfb-run -s '-screen 0 1024x1280x24' ./play.sh
TXT
  exit 0
fi
exec build/corvella "$@"
