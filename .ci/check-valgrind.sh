#!/usr/bin/env bash
# valgrind's memcheck on the test programs, the example and the
# 10,000-element client of the installed package: any error or leak fails.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

memcheck() {
  valgrind --quiet --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=all "$@"
}
export -f memcheck

# The test programs side by side; the randomized test runs a shorter series
# under valgrind, as every call is some fifty times slower there.
export PYX_MODEL_SEQUENCES=200
find "$build/tests" -maxdepth 1 -name '*_tests' -type f |
  xargs -P 4 -I{} bash -c 'memcheck "$1" --gtest_brief=1 >"$2/$(basename "$1").log" 2>&1 ||
    { cat "$2/$(basename "$1").log"; exit 1; }; echo "$(basename "$1"): clean"' _ {} "$work"

memcheck "$build/examples/bracket_idcard" "$work/bracket" >/dev/null
echo "example: clean"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S tests/package -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
(cd "$work" && memcheck "$work/consumer/consumer")
echo "10,000-element client: clean"

# The idcard tool's check of a real AP242 export with PMI and validation
# properties, where the shared parts are beside this checkout: every item
# read from the file, none from memory. Errors only: the reader keeps its
# allocations to the end. check's own status 1 is the file's verdict.
nist=../shared/step/nist-pmi/nist_ctc_02_asme1_ap242-e2.stp
if [ -f "$nist" ]; then
  status=0
  valgrind --quiet --error-exitcode=99 --leak-check=no \
    "$build/tools/idcard/idcard" check \
    "$nist" >"$work/idcard.log" 2>&1 || status=$?
  if [ "$status" -gt 1 ]; then
    cat "$work/idcard.log"
    exit 1
  fi
  echo "idcard check of an AP242 export: clean"
else
  echo "idcard check under valgrind skipped: no $nist beside this checkout"
fi
