#!/usr/bin/env bash
# The example and the 10,000-element client under valgrind's memcheck: any
# error or leak fails.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

memcheck() {
  valgrind --quiet --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=all "$@"
}

memcheck "$build/examples/bracket_idcard" "$work/bracket" >/dev/null
echo "example: clean"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S tests/package -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
(cd "$work" && memcheck "$work/consumer/consumer")
echo "10,000-element client: clean"
