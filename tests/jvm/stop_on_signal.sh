#!/bin/sh
# Runs StopOnSignal in a JVM, sends it SIGTERM once the game runs, and passes
# when the JVM ends as a stopped JVM does (143).
# usage: stop_on_signal.sh JAVA [JVM OPTIONS...] -- CLASSPATH LIBRARY ASSETS_DIR
java=$1; shift
opts=""
while [ "$1" != "--" ]; do opts="$opts $1"; shift; done
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/corvella-stop-XXXXXX")
out="$work/out.txt"
trap 'rm -rf "$work"' EXIT
"$java" $opts -Djava.awt.headless=true -Dcorvella.library="$2" -cp "$1" \
  com.quillmoor.corvella.jvmtest.StopOnSignal "$3" "$work/data" >"$out" 2>&1 &
pid=$!
tries=0
until grep -q running "$out"; do
  tries=$((tries + 1))
  if [ $tries -gt 300 ] || ! kill -0 $pid 2>/dev/null; then
    cat "$out"; echo "the game did not start"; kill -9 $pid 2>/dev/null; exit 1
  fi
  sleep 0.1
done
kill -TERM $pid
wait $pid
rc=$?
cat "$out"
[ $rc -eq 143 ] || { echo "exit status $rc, not 143"; exit 1; }
