#!/usr/bin/env bash
# Builds the game once more with AddressSanitizer and UndefinedBehaviorSanitizer
# and lets the monkey loose on it: a few seeds in parallel, most without
# drawing and one drawing every frame. Fails on a sanitizer report, a broken
# invariant, or a scene that no seed reached. Needs the normal build first
# (./test.sh makes it): the artwork is borrowed from build/assets. Leaves
# nothing behind.
#
#   CORVELLA_MONKEY_SEEDS  seeds run without drawing (default "1 2 3")
#   CORVELLA_MONKEY_EVENTS events per seed (default 5000; the drawn seed runs an eighth)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seeds=${CORVELLA_MONKEY_SEEDS:-"1 2 3"}
events=${CORVELLA_MONKEY_EVENTS:-5000}
drawn_seed=4

[ -d build/assets ] || { echo "sanitized-monkey: build/assets is missing; run ./test.sh first"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/corvella-sanitized-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "sanitized-monkey: building with AddressSanitizer and UndefinedBehaviorSanitizer"
if ! { cmake -S . -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_SANITIZE=ON \
         -DCORVELLA_BUILD_ASSETS=OFF -DBUILD_TESTING=OFF &&
       cmake --build "$work/build" -j"$(nproc)" --target corvella; } >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log"
  echo "sanitized-monkey: the sanitizer build failed"
  exit 1
fi

export SDL_AUDIODRIVER=dummy
# intercept_tls_get_addr=0: the leak checker's own record of a library's
# thread-local block guesses the block's bounds from a header that glibc
# 2.19 put before blocks starting 16 bytes into a page. A block that merely
# lands there (as one did for a normal user, by the luck of the heap's
# layout) gives it a bogus range, and its tracer dies reading it ("Tracer
# caught signal 11"). The checker still reads those blocks: it counts
# everything the dynamic linker allocates, them included, as reachable.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The drawn seed starts in the facial spa (title, heroine, activity menu,
# its first picture), so its few events draw the render texture and the
# particles, not only the front screens.
to_spa='tap 398 177\ntap 133 38\ntap 384 572\ntap 384 572\nseconds 1\n'

# run SEED EVENTS ROAD [driver options]: one monkey run after the script lines
# ROAD, its report in $work/SEED.err
run() {
  local seed=$1 n=$2 road=$3; shift 3
  printf "frames 1\\n$road"'monkey %s %s\nscreenshot %s\ndump %s\n' "$seed" "$n" "$work/$seed.png" "$work/$seed.json" |
    "$work/build/corvella" --headless --script - --assets "$root/build/assets" --data-dir "$work/data-$seed" \
      --analytics-endpoint none "$@" >"$work/$seed.out" 2>"$work/$seed.err"
}

pids=()
for seed in $seeds; do
  run "$seed" "$events" "" --skip-drawing &
  pids+=($!)
done
run "$drawn_seed" $((events / 8)) "$to_spa" &
pids+=($!)

failed=0
i=0
for seed in $seeds $drawn_seed; do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "sanitized-monkey: seed $seed failed:"
    grep -v '^corvella: ' "$work/$seed.err" | head -60
  fi
  i=$((i + 1))
done
grep -h '^monkey: seed' "$work"/*.err || true
[ $failed -eq 0 ] || exit 1

# Every scene the game registers must have run under some seed.
reached=$(grep -h '^monkey: seed' "$work"/*.err | sed 's/.*scenes reached://' | tr ' ' '\n' | sort -u)
missing=""
for scene in $(grep -o '&[A-Za-z_0-9]*::scene' app/shell/SceneTable.cpp | sed 's/^&//; s/::scene$//'); do
  echo "$reached" | grep -qx "$scene" || missing="$missing $scene"
done
if [ -n "$missing" ]; then
  echo "sanitized-monkey: no seed reached:$missing"
  exit 1
fi
echo "sanitized-monkey: every scene reached, no sanitizer report, every invariant held"
