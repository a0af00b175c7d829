#!/usr/bin/env bash
# bench/startup/measure.sh [RUNS]: start-up and peak memory of kappelo and
# velmora against the bare-window floor, on the display in DISPLAY (e.g. Xvfb
# with Mesa's software GL). Each run starts the program, waits for its first
# frame, presses Enter to play for a few seconds and ends it with SIGTERM.
# Needs xdotool and a Release build in build/. PROGRAMS=DIR takes the programs
# from another build's folder (e.g. an older checkout's build/) for comparison.
set -u
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BIN="$ROOT/build/bin"
PROGRAMS="${PROGRAMS:-$ROOT/build}"
RUNS="${1:-5}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

one() {  # one NAME DIR COMMAND...: prints "first-frame-ms processor-ms peak-rss-kb"
  local name="$1" dir="$2"; shift 2
  local log; log="$(mktemp)"
  (cd "$dir" && exec env PROBE_T0="$(date +%s%N)" LD_PRELOAD="$BIN/first_frame_probe.so" \
     /usr/bin/time -f "peak %M" -o "$log.rss" "$@" 2>"$log") &
  local pid=$!  # /usr/bin/time; the program is its child
  sleep 2
  xdotool search --sync --name "^$name\$" windowactivate --sync >/dev/null 2>&1
  for _ in 1 2 3 4 5 6; do xdotool key Return; sleep 0.5; done
  sleep 3
  kill -TERM "$(pgrep -P $pid | head -1)"
  wait $pid
  echo "$(sed -n 's/first frame after \([0-9.]*\) ms (processor \([0-9.]*\) ms)/\1 \2/p' "$log" | head -1)" \
       "$(sed -n 's/peak //p' "$log.rss")"
  rm -f "$log" "$log.rss"
}

for prog in floor kappelo velmora; do
  for _ in $(seq "$RUNS"); do
    if [ $prog = floor ]; then
      one startup_floor "$BIN" "$BIN/startup_floor"
    else
      one $prog "$PROGRAMS/run/$prog" "$PROGRAMS/bin/$prog"
    fi
  done | awk -v p=$prog '{t[NR]=$1; c[NR]=$2; m[NR]=$3} END {
      printf "%-8s first frame ms (wall/processor):", p; for (i=1;i<=NR;i++) printf " %s/%s", t[i], c[i];
      printf "   peak RSS MB:"; for (i=1;i<=NR;i++) printf " %.1f", m[i]/1024; printf "\n" }'
done
