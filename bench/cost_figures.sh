#!/usr/bin/env bash
# bench/cost_figures.sh: the figures of what the 3D device and the programs
# cost, all in one run, to be taken again on a quiet machine:
#  1. each 3D benchmark scene against its plain-GL peer, each side in a
#     process of its own (build/bin/bench_shell3d_gl, medians of 5 rounds);
#  2. one real frame of velmora, tindra and brumbly: processor time, page
#     faults and brk calls per frame (shell3d/program_frames.sh);
#  3. start-up and peak memory of the six programs during 30 s of play
#     against the floor, with where each one's memory lies
#     (startup/measure.sh).
# BEFORE=DIR (another build's folder, e.g. an older checkout's build/) runs
# parts 2 and 3 with its programs too, for the figures before a change.
# Needs a Release build in build/ (programs, benchmarks, tools), xdotool, and
# for part 3 a display: without DISPLAY it starts Xvfb (1280x1024) and
# openbox on a free display number and stops them at the end.
set -u
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BEFORE="${BEFORE:-}"
scratch="$(mktemp -d)"
xvfb="" wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== 1. 3D benchmark scenes, device against its plain-GL peer, each side alone"
(cd "$scratch" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$ROOT/build/bin/bench_shell3d_gl")

echo "== 2. one frame of the 3D programs"
"$ROOT/bench/shell3d/program_frames.sh"
[ -n "$BEFORE" ] && { echo "-- before ($BEFORE)"; PROGRAMS="$BEFORE" "$ROOT/bench/shell3d/program_frames.sh"; }

echo "== 3. start-up and peak memory against the floor"
if [ -z "${DISPLAY:-}" ]; then
  n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  sleep 2
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
BREAKDOWN=1 "$ROOT/bench/startup/measure.sh"
[ -n "$BEFORE" ] && { echo "-- before ($BEFORE)"; BREAKDOWN=1 PROGRAMS="$BEFORE" "$ROOT/bench/startup/measure.sh"; }
echo "== done, load average $(cut -d' ' -f1-3 /proc/loadavg)"
