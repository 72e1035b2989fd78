#!/usr/bin/env bash
# Builds the libFuzzer target with the sanitizers and runs it for $1 seconds
# from the seed corpus, in a scratch folder (its reports go to the current
# directory, and new inputs to a scratch corpus, not the committed one).
set -euo pipefail
seconds=${1:-60}
root=$(pwd)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cd "$work"
"$root/build/fuzz/tests/fuzz/manager_fuzzer" -max_total_time="$seconds" \
  -print_final_stats=1 "$work/corpus" "$root/tests/fuzz/corpus" 2>&1 |
  grep -E '^stat::(number_of_executed_units|new_units_added)|ERROR|SUMMARY|broken promise' || true
# libFuzzer leaves a crash-* file for every failing input it found.
if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
  echo "the fuzzer found a failing input"
  exit 1
fi
echo "fuzzing: clean"
