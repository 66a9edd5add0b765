#!/bin/bash
# Runs every fuzz harness of a fuzz build folder from its committed seeds for a set time,
# several at once, and reports each one's executions; exits 1 when any harness found a
# fault (its log and the input that shows it are named).
#
#   scripts/fuzz.sh BUILD_FOLDER SECONDS [JOBS]
#
# FUZZ_TIMES="config=600 chart=600" gives single harnesses a time of their own.
# FUZZ_FRESH=1 starts from the seeds alone in a scratch corpus (make test); otherwise
# what the harnesses found is kept in BUILD_FOLDER/corpus/NAME for the next run.
set -u
build=${1:?usage: fuzz.sh BUILD_FOLDER SECONDS [JOBS]}
seconds=${2:?usage: fuzz.sh BUILD_FOLDER SECONDS [JOBS]}
jobs=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=$root/tests/fuzz/seeds
out=$build/fuzz-runs
rm -rf "$out"
mkdir -p "$out" "$build/artifacts"
scratch=""
if [ "${FUZZ_FRESH:-0}" = 1 ]; then scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT; fi

time_of() {
  local name=$1 entry
  for entry in ${FUZZ_TIMES:-}; do
    if [ "${entry%%=*}" = "$name" ]; then echo "${entry#*=}"; return; fi
  done
  echo "$seconds"
}

run_one() {
  local binary=$1 name corpus
  name=$(basename "$binary"); name=${name#fuzz_}
  if [ -n "$scratch" ]; then corpus=$scratch/$name; else corpus=$build/corpus/$name; fi
  mkdir -p "$corpus"
  # New inputs go to the first folder only: the committed seeds stay as they are.
  "$binary" -max_total_time="$(time_of "$name")" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" "$seeds/$name" >"$out/$name.log" 2>&1
  echo $? >"$out/$name.status"
}

# The harnesses with a time of their own go first, so that the long runs overlap the rest.
binaries=()
for entry in ${FUZZ_TIMES:-}; do
  [ -x "$build/fuzz_${entry%%=*}" ] && binaries+=("$build/fuzz_${entry%%=*}")
done
for binary in "$build"/fuzz_*; do
  case " ${binaries[*]} " in *" $binary "*) ;; *) binaries+=("$binary") ;; esac
done
if [ ! -x "${binaries[0]}" ]; then echo "fuzz: no harnesses in $build (make fuzz-build)"; exit 1; fi
running=0
for binary in "${binaries[@]}"; do
  run_one "$binary" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
passed_count=0
failed_count=0
for binary in "${binaries[@]}"; do
  name=$(basename "$binary"); name=${name#fuzz_}
  status=$(cat "$out/$name.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)
  if [ "$status" = 0 ]; then
    passed_count=$((passed_count + 1))
    printf 'fuzz %-20s ok      %10s executions in %ss\n' "$name" "${runs:-?}" "$(time_of "$name")"
  else
    failed=1
    failed_count=$((failed_count + 1))
    printf 'fuzz %-20s FAILED  after %s executions; log %s\n' "$name" "${runs:-?}" "$out/$name.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)|Test unit written to|^artifact_prefix' "$out/$name.log" | head -8 \
      | sed 's/^/    /'
  fi
done
if [ "$failed" = 1 ]; then
  echo "fuzz: a harness found a fault; run the harness on the input named above to see it again"
fi
echo "fuzz: $passed_count passed, $failed_count failed"
[ "$failed" = 0 ]
