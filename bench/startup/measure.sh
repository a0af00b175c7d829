#!/usr/bin/env bash
# bench/startup/measure.sh [RUNS]: start-up and peak memory of the six programs
# against the floor, on the display in DISPLAY (e.g. Xvfb with Mesa's software
# GL and a window manager). Each run starts the program, waits for its window,
# plays it for PLAY_SECONDS (30) with the keys (and for brumbly the pointer) a
# player would use, and ends it with SIGTERM. A round runs every program once,
# so that a change in the machine's load falls on all of them; RUNS rounds (3).
# Prints per program the medians of: milliseconds to the first presented frame
# (wall clock and processor time of all threads), minor page faults by then,
# peak resident memory (/usr/bin/time) and its distance from the floor's.
# With BREAKDOWN=1 it also prints, for the last run of each program, where its
# resident memory lay at the end of play: its own image and static data, the
# heap, other anonymous memory (threads' heaps, the driver's, JIT code), LLVM,
# the GL driver, the X server's shared image and the other libraries.
# Needs xdotool and a Release build in build/. PROGRAMS=DIR takes the
# programs from another build's folder (e.g. an older checkout's build/);
# ONLY="floor brumbly" measures some of them (keep the floor for the distance).
set -u
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BIN="$ROOT/build/bin"
PROGRAMS="${PROGRAMS:-$ROOT/build}"
RUNS="${1:-3}"
PLAY_SECONDS="${PLAY_SECONDS:-30}"
ONLY="${ONLY:-floor kappelo gribbet orvanne velmora tindra brumbly}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

# Each play_NAME plays for $1 seconds from the program's first window.
play_floor() { sleep "$1"; }

play_2d() {  # Enter through the title, then the arrows and the space in turn
  local end=$((SECONDS + $1))
  for _ in 1 2 3 4 5 6; do xdotool key Return; sleep 0.5; done
  while [ $SECONDS -lt "$end" ]; do for k in Left Up Right Down space; do hold $k 0.4; done; done
}
play_kappelo() { play_2d "$1"; }
play_gribbet() { play_2d "$1"; }
play_orvanne() { play_2d "$1"; }
play_velmora() { play_2d "$1"; }

play_tindra() {  # the stage select, stage 1, then running, jumping and the rope
  local end=$((SECONDS + $1))
  sleep 3; xdotool key Down; sleep 0.3; xdotool key Return; sleep 1
  while [ $SECONDS -lt "$end" ]; do for k in Right z Left x Up Right; do hold $k 0.5; done; done
}

play_brumbly() {  # Space on the dial's centre starts round 1; the pointer then turns the maze
  local end=$((SECONDS + $1)) w h
  read -r w h < <(xdotool getdisplaygeometry)
  # The 800x600 picture fills the desktop with its aspect kept.
  local s; s=$(awk -v w="$w" -v h="$h" 'BEGIN { s = w / 800; if (h / 600 < s) s = h / 600; print s }')
  at() { xdotool mousemove "$(awk -v x="$1" -v s="$s" -v w="$w" 'BEGIN { printf "%d", (w - 800 * s) / 2 + x * s }')" \
                           "$(awk -v y="$2" -v s="$s" -v h="$h" 'BEGIN { printf "%d", (h - 600 * s) / 2 + y * s }')"; }
  # A press in the splash ends it, one on the dial starts the round (a later
  # one at most dismisses the round's message); a slow machine needs more.
  sleep 3
  for _ in 1 2 3 4; do at 400 300; sleep 0.2; hold space 0.3; sleep 1.2; done
  while [ $SECONDS -lt "$end" ]; do
    for p in "600 300" "400 100" "200 300" "400 500"; do at $p; sleep 0.5; done
  done
}

breakdown() {  # breakdown PID: resident MB by kind of mapping
  awk -v exe="$(readlink "/proc/$1/exe")" '
    /^[0-9a-f]+-[0-9a-f]+ / {
      after = own; own = ($6 == exe)
      if (own) kind = "program image"
      else if (after && NF == 5) kind = "program static data"
      else if ($6 == "[heap]") kind = "heap"
      else if (NF == 5) kind = "other anonymous"
      else if ($6 ~ /libLLVM/) kind = "LLVM"
      else if ($6 ~ /_dri\.so/) kind = "GL driver"
      else if ($6 ~ /SYSV/) kind = "X shared image"
      else kind = "other libraries, stacks"
      next
    }
    /^Rss:/ { mb[kind] += $2 / 1024 }
    END { for (k in mb) printf "  %-24s %6.1f MB\n", k, mb[k] }' "/proc/$1/smaps" | sort -k1,1
}

one() {  # one NAME: prints "first-frame-ms processor-ms faults peak-kb"
  local name="$1" dir cmd
  if [ "$name" = floor ]; then dir="$BIN"; cmd="$BIN/startup_floor"; else dir="$PROGRAMS/run/$name"; cmd="$PROGRAMS/bin/$name"; fi
  local log; log="$(mktemp)"
  (cd "$dir" && exec env PROBE_T0="$(date +%s%N)" LD_PRELOAD="$BIN/first_frame_probe.so" \
     /usr/bin/time -f "peak %M" -o "$log.rss" "$cmd" 2>"$log") &
  local pid=$! program=""  # /usr/bin/time; the program is its child
  for _ in $(seq 100); do program="$(pgrep -P $pid | head -1)"; [ -n "$program" ] && break; sleep 0.05; done
  local window; window="$(timeout 20 xdotool search --sync --pid "$program" 2>/dev/null | head -1)"
  [ -n "$window" ] && xdotool windowactivate --sync "$window" >/dev/null 2>&1
  "play_$name" "$PLAY_SECONDS"
  [ -n "${BREAKDOWN:-}" ] && breakdown "$program" > "$breakdowns/$name"
  kill -TERM "$program"
  wait $pid
  echo "$(sed -n 's/first frame after \([0-9.]*\) ms (processor \([0-9.]*\) ms, \([0-9]*\) page faults)/\1 \2 \3/p' "$log" | head -1)" \
       "$(sed -n 's/peak //p' "$log.rss")"
  rm -f "$log" "$log.rss"
}

results="$(mktemp)"
breakdowns="$(mktemp -d)"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg), $RUNS rounds of $PLAY_SECONDS s play, display $(xdotool getdisplaygeometry)"
for _ in $(seq "$RUNS"); do
  for prog in $ONLY; do echo "$prog $(one "$prog")" >> "$results"; done
done
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { order[$1] = order[$1] ? order[$1] : ++count; name[order[$1]] = $1
    wall[$1] = wall[$1] " " $2; cpu[$1] = cpu[$1] " " $3; faults[$1] = faults[$1] " " $4; peak[$1] = peak[$1] " " sprintf("%.1f", $5 / 1024) }
  END {
    floor = ("floor" in peak) ? median(peak["floor"]) : 0
    printf "%-8s %28s %14s %10s %10s   (medians)\n", "", "first frame ms (processor)", "page faults", "peak MB", "+ floor"
    for (i = 1; i <= count; i++) { p = name[i]
      printf "%-8s %17.0f (%7.0f) %14.0f %10.1f %+10.1f   peaks:%s\n", p, median(wall[p]), median(cpu[p]),
             median(faults[p]), median(peak[p]), median(peak[p]) - floor, peak[p] }
  }' "$results"
for prog in $ONLY; do
  [ -s "$breakdowns/$prog" ] && { echo "$prog, resident at the end of play:"; cat "$breakdowns/$prog"; }
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
rm -rf "$results" "$breakdowns"
