#!/usr/bin/env bash
# Sets up, builds and opens the game in a window.
#   ./play.sh web [PORT]   builds the browser version and serves it on this machine
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
corvella_setup
corvella_build
if [ "${1:-}" = web ]; then
  corvella_build_web
  exec node scripts/serve-web.mjs build-web "${2:-8080}"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'TXT'
There is no display here, so the window cannot open. Run the game headless
under a script instead, for example:

  printf 'frames 60\ntap 398 177\nseconds 2\nscreenshot title.png\ndump -\n' |
    build/corvella --headless --script -

or start a virtual display first: xvfb-run -s '-screen 0 1024x1280x24' ./play.sh
TXT
  exit 0
fi
exec build/corvella "$@"
