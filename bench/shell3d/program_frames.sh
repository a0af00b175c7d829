#!/usr/bin/env bash
# bench/shell3d/program_frames.sh [RUNS]: what one frame of velmora, tindra and
# brumbly costs the whole process, playing a fixed input script on the window
# backend under SDL's offscreen driver (the snapshot tool: unpaced, every
# frame read back). Per frame, from the difference between a run of SHORT
# (400) and one of LONG (1000) frames, so that start-up and the start of play
# (brumbly's round, built by frame 400) cancel out: minor page
# faults, brk calls (when perf may count them) and processor time of all
# threads. Prints the median of RUNS (5) pairs and each pair's figures.
# Needs a Release build in build/ (the snapshot_* tools and run folders);
# PROGRAMS=DIR takes them from another build (e.g. an older checkout's build/).
set -u
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
PROGRAMS="${PROGRAMS:-$ROOT/build}"
RUNS="${1:-5}"
SHORT="${SHORT:-400}"
LONG="${LONG:-1000}"
export SDL_AUDIODRIVER=dummy

script="$(mktemp -d)"
trap 'rm -rf "$script"' EXIT
# Into play and moving: velmora's title and a run of keys, tindra's stage 1,
# brumbly's round 1 from the dial with the maze turned by the pointer.
printf '40 enter down\n43 enter up\n70 right down\n200 right up\n210 up down\n400 up up\n410 left down\n700 left up\n' \
  > "$script/velmora"
printf '210 down down\n214 down up\n220 enter down\n224 enter up\n300 right down\n500 right up\n510 left down\n800 left up\n' \
  > "$script/tindra"
printf '1 pointer 400 500\n230 pointer 400 300\n232 space down\n236 space up\n400 pointer 600 400\n600 pointer 200 300\n800 pointer 400 100\n' \
  > "$script/brumbly"

perf_ok=false
perf stat -x, -e syscalls:sys_enter_brk -o /dev/null true 2>/dev/null && perf_ok=true

one() {  # one NAME FRAMES: prints "processor-s faults brk"
  local name="$1" frames="$2" out="$script/out" t="$script/time" p="$script/perf"
  rm -f "$t" "$p"
  local run=(/usr/bin/time -f "%U %S %R" -o "$t" "$PROGRAMS/bin/snapshot_$name" --frames "$frames" --out "$out"
             --save "$frames" --script "$script/$name" --cwd "$PROGRAMS/run/$name")
  if $perf_ok; then perf stat -x, -e syscalls:sys_enter_brk -o "$p" -- "${run[@]}" >/dev/null 2>&1
  else "${run[@]}" >/dev/null 2>&1; fi
  local brk=0
  [ -f "$p" ] && brk="$(awk -F, '/sys_enter_brk/ { print $1 }' "$p")"
  echo "$(awk '{ print $1 + $2, $3 }' "$t") ${brk:-0}"
}

echo "load average $(cut -d' ' -f1-3 /proc/loadavg), $RUNS pairs of $SHORT and $LONG frames$($perf_ok || echo ', no brk counts (perf)')"
for name in velmora tindra brumbly; do
  for _ in $(seq "$RUNS"); do
    read -r c1 f1 b1 <<< "$(one "$name" "$SHORT")"
    read -r c2 f2 b2 <<< "$(one "$name" "$LONG")"
    awk -v c1="$c1" -v c2="$c2" -v f1="$f1" -v f2="$f2" -v b1="$b1" -v b2="$b2" -v n=$((LONG - SHORT)) \
      'BEGIN { printf "%.3f %.1f %.2f\n", (c2 - c1) * 1000 / n, (f2 - f1) / n, (b2 - b1) / n }'
  done | awk -v name="$name" '
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { cpu[NR] = $1; faults[NR] = $2; brk[NR] = $3; runs = runs sprintf(" %s/%s/%s", $1, $2, $3) }
    END { printf "%-8s per frame: processor %.2f ms, %.1f page faults, %.2f brk calls   (medians; runs ms/faults/brk:%s)\n",
                 name, median(cpu, NR), median(faults, NR), median(brk, NR), runs }'
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
