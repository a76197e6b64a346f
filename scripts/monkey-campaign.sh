#!/usr/bin/env bash
# The long monkey campaign: EVENTS events spread over SEEDS seeds, JOBS at a
# time, on the normal build without drawing. Prints the figures: events,
# seeds, frames, failures, events per second, peak memory. A failing seed's
# report (its last events and the dump) is kept and its replay named; all
# else is removed at the end.
#
# usage: scripts/monkey-campaign.sh [EVENTS [SEEDS [JOBS [FIRST_SEED]]]]
#        (default 1000000 events over 100 seeds, as many jobs as processors, seeds from 1)
#
#   CORVELLA_CAMPAIGN_DRAWING=1       draw every frame (slower: Mesa rasterises each)
#   CORVELLA_CAMPAIGN_ENDPOINT=live   send the screen-view hits to a loopback
#                                     collector (scripts/loopback-collector.mjs);
#                                     a URL sends them there; default none
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
events=${1:-1000000}
seeds=${2:-100}
jobs=${3:-$(nproc)}
first=${4:-1}
binary=${CORVELLA_BINARY:-$root/build/corvella}
[ -x "$binary" ] || { echo "monkey-campaign: $binary is missing; build first (cmake --build build)"; exit 1; }
per_seed=$(( (events + seeds - 1) / seeds ))

work=$(mktemp -d "${TMPDIR:-/tmp}/corvella-campaign-XXXXXX")
kept="$root/build/monkey-failures"
collector=""
trap '[ -n "$collector" ] && kill "$collector" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

drawing=--skip-drawing
[ "${CORVELLA_CAMPAIGN_DRAWING:-0}" = 1 ] && drawing=""
endpoint=${CORVELLA_CAMPAIGN_ENDPOINT:-none}
if [ "$endpoint" = live ]; then
  node scripts/loopback-collector.mjs "$work/collector.port" 7200 >"$work/collector.out" &
  collector=$!
  for _ in $(seq 100); do [ -s "$work/collector.port" ] && break; sleep 0.1; done
  [ -s "$work/collector.port" ] || { echo "monkey-campaign: the loopback collector did not start"; exit 1; }
  endpoint="http://127.0.0.1:$(cat "$work/collector.port")"
fi

one_seed() {
  local seed=$1
  printf 'frames 1\nmonkey %s %s\n' "$seed" "$per_seed" |
    "$binary" --headless $drawing --script - --data-dir "$work/data-$seed" --analytics-endpoint "$endpoint" \
      >"$work/$seed.out" 2>"$work/$seed.err"
  echo $? >"$work/$seed.rc"
  rm -rf "$work/data-$seed"
}
export -f one_seed
export binary per_seed work drawing endpoint

echo "monkey-campaign: $((per_seed * seeds)) events over $seeds seeds ($per_seed each), $jobs at a time," \
  "${drawing:+not }drawing, analytics endpoint $endpoint"
start=$(date +%s.%N)
seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'one_seed {}'
end=$(date +%s.%N)

failures=0 total_events=0 total_frames=0 peak=0
for seed in $(seq "$first" $((first + seeds - 1))); do
  line=$(grep -h '^monkey: seed' "$work/$seed.err" | head -1 || true)
  rc=$(cat "$work/$seed.rc")
  if [ "$rc" != 0 ]; then
    failures=$((failures + 1))
    mkdir -p "$kept"
    cp "$work/$seed.err" "$kept/seed-$seed.txt"
    cp "$work/$seed.out" "$kept/seed-$seed.json"
    echo "FAILED (exit $rc): ${line:-seed $seed}"
    echo "  report kept in $kept/seed-$seed.txt and .json"
    continue
  fi
  read -r e f p < <(echo "$line" | sed -n 's/.*: \([0-9]*\) events, \([0-9]*\) frames, .*, peak \([0-9]*\) MiB.*/\1 \2 \3/p')
  total_events=$((total_events + ${e:-0}))
  total_frames=$((total_frames + ${f:-0}))
  [ "${p:-0}" -gt "$peak" ] && peak=$p
done

seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
per() { awk -v n="$1" -v d="$2" 'BEGIN { printf "%d", n / d }'; }
echo "events:  $total_events (in the seeds that held to the end)"
echo "seeds:   $seeds ($first to $((first + seeds - 1)))"
echo "frames:  $total_frames"
echo "failures: $failures"
echo "time:    $seconds s wall, $jobs jobs"
echo "events per second: $(per "$total_events" "$seconds") in all, $(per "$total_events" "$(awk -v s="$seconds" -v j="$jobs" 'BEGIN { print s * j }')") per job"
echo "peak memory: $peak MiB (the largest of any one run)"
if [ -n "$collector" ]; then
  kill "$collector" && wait "$collector" || true
  collector=""
  echo "loopback collector: $(cat "$work/collector.out")"
fi
[ "$failures" -eq 0 ]
