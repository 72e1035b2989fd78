#!/usr/bin/env bash
# Installs the build in $1 to an empty prefix, then builds clients against it
# alone: one with find_package, one with pkg-config. Both must run.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S tests/package -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
(cd "$work" && "$work/consumer/consumer")

libdir=$(find "$work/prefix" -name PyxIdCardModel.pc -printf '%h\n')
flags=$(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs PyxIdCardModel)
# shellcheck disable=SC2086
g++ -std=c++17 tests/package/pkgconfig_client.cpp $flags -o "$work/pkgconfig_client"
LD_LIBRARY_PATH="$(dirname "$libdir")" "$work/pkgconfig_client"
echo "pkg-config client: ok"
