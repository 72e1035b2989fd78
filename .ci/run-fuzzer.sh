#!/usr/bin/env bash
# Builds the libFuzzer targets with the sanitizers and runs them for $1
# seconds in all, from their seed corpora, in a scratch folder (their reports
# go to the current directory, and new inputs to scratch corpora, not the
# committed ones): two thirds of the time for the library's manager, the rest
# for the check of a STEP file's records.
set -euo pipefail
seconds=${1:-60}
root=$(pwd)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# fuzz TARGET SECONDS SEEDS [OPTIONS...]
fuzz() {
  local target=$1 time=$2 seeds=$3
  shift 3
  mkdir "$work/$target"
  echo "$target: ${time} s"
  "$root/build/fuzz/tests/fuzz/$target" -max_total_time="$time" \
    -print_final_stats=1 "$@" "$work/$target" "$seeds" 2>&1 |
    grep -E '^stat::(number_of_executed_units|new_units_added)|ERROR|SUMMARY|broken promise' || true
}
fuzz manager_fuzzer $((seconds * 2 / 3)) "$root/tests/fuzz/corpus"
# Inputs as long as a few records of a part, and the seeds' kinds of damage.
fuzz step_scan_fuzzer $((seconds - seconds * 2 / 3)) \
  "$root/tests/fuzz/step-corpus" -max_len=4096
# libFuzzer leaves a crash-*, leak-* or timeout-* file for every failing
# input it found (any one of them fails the run).
if compgen -G "$work/crash-*" >/dev/null || compgen -G "$work/leak-*" >/dev/null ||
  compgen -G "$work/timeout-*" >/dev/null; then
  echo "the fuzzer found a failing input"
  exit 1
fi
echo "fuzzing: clean"
