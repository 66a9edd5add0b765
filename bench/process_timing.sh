#!/bin/bash
# Whole-process times of the command line: the wall time of one run of yot, from exec to
# exit, as a script that calls it sees it. Each case runs RUNS times (default 20) after one
# warm-up run; the median and the fastest run are printed in milliseconds, beside the same
# figures for a run of the same binary that does next to nothing (it prints the usage of
# a sub-command), so that the cost of the command itself can be told from the cost of
# starting the program; and, when it is built, a small Qt program (bench/floor/) that only
# starts the GUI layer offscreen, draws one text and writes a PNG, the least a chart
# command can take on the machine. The clock is bash's own (EPOCHREALTIME): no process is
# started to read it.
#
# Usage: bench/process_timing.sh [PATH-TO-YOT] [RUNS]
set -eu
yot=${1:-build/yot}
runs=${2:-20}
[ -x "$yot" ] || { echo "no executable $yot" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs the command RUNS times and prints "median fastest" in milliseconds.
time_runs() {
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  i=0
  : >"$out/times"
  while [ "$i" -lt "$runs" ]; do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} )) >>"$out/times"
    i=$((i + 1))
  done
  sort -n "$out/times" | awk '{ t[NR] = $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
          printf "%8.2f ms median %8.2f ms fastest\n", m / 1000, t[1] / 1000 }'
}

printf '%-40s' "do-nothing (yot config --help)"; time_runs "$yot" config --help
printf '%-40s' "yot render (default chart to PNG)"; time_runs "$yot" render -o "$out/chart.png"
printf '%-40s' "yot ephemeris mars"; time_runs "$yot" ephemeris mars --utc "2026-12-25 00:00"
# The least a Qt program drawing a chart to PNG can take here (bench/floor/), when built.
floor="$(dirname "$yot")/bench/bench_qt_start_floor"
if [ -x "$floor" ]; then
  printf '%-40s' "Qt start-up floor (one text to PNG)"; time_runs "$floor" "$out/floor.png"
fi
