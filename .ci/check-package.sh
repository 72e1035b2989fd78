#!/usr/bin/env bash
# Installs the build in $1 to an empty prefix, checks that its include/
# holds exactly the public headers, then builds clients against it alone and
# runs them: one with find_package and, for a native build, one with
# pkg-config. With a toolchain file as $2 the client is cross-built and run
# under Wine with the package's bin/ alone on its DLL path, and its report
# must end its lines the Windows way.
set -euo pipefail
build=$1
toolchain=${2:-}
root=$(pwd)
work=$(mktemp -d)
# A Wine server outlives its program by a few seconds: end it before its
# prefix goes.
cleanup() {
  if [ -d "$work/consumer/wineprefix" ]; then
    WINEPREFIX="$work/consumer/wineprefix" wineserver -k 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null

# Public headers are all those under src/ but the ones in internal/.
public=$(cd src && find PyxIdCardModel -name '*.h' -not -path '*/internal/*' | sort)
installed=$(cd "$work/prefix/include" && find . -type f | sed 's|^\./||' | sort)
if [ "$installed" != "$public" ]; then
  echo "the installed headers are not the public ones (< public, > installed):"
  diff <(echo "$public") <(echo "$installed") || true
  exit 1
fi
# Each one compiles on its own, with the package's other headers alone.
if [ -z "$toolchain" ]; then
  for header in $installed; do
    g++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only \
      -I"$work/prefix/include" -x c++ "$work/prefix/include/$header"
  done
fi
echo "installed headers: the $(wc -l <<<"$installed") public ones"

configure=(-S tests/package -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix")
# A cross build searches packages under its target's root only: name ours.
[ -n "$toolchain" ] && configure+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DPyxIdCardModel_DIR="$(dirname "$(find "$work/prefix" -name PyxIdCardModelConfig.cmake)")")
cmake "${configure[@]}" >/dev/null
cmake --build "$work/consumer" >/dev/null

report="$work/IdCard_Consumer.txt"
if [ -z "$toolchain" ]; then
  (cd "$work" && "$work/consumer/consumer")
  if grep -q $'\r' "$report"; then echo "native report has CR LF line ends"; exit 1; fi
else
  # The package's bin/ must hold every DLL the client needs, the C++
  # runtime's included: it is the only folder on the DLL path.
  (cd "$work" && WINEPATH="Z:$(tr / '\\' <<<"$work/prefix/bin")" \
    "$root/cmake/toolchains/wine-run.sh" "$work/consumer/consumer.exe") ||
    { echo "the client failed with the package's bin/ alone on its DLL path"; exit 1; }
  lines=$(grep -c '' "$report")
  crlf=$(grep -c $'\r$' "$report")
  if [ "$lines" -ne "$crlf" ]; then
    echo "Windows report: $crlf of $lines lines end in CR LF"
    exit 1
  fi
  echo "Windows report: all $lines lines end in CR LF"
  exit 0
fi

libdir=$(find "$work/prefix" -name PyxIdCardModel.pc -printf '%h\n')
flags=$(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs PyxIdCardModel)
# shellcheck disable=SC2086
g++ -std=c++17 tests/package/pkgconfig_client.cpp $flags -o "$work/pkgconfig_client"
LD_LIBRARY_PATH="$(dirname "$libdir")" "$work/pkgconfig_client"
echo "pkg-config client: ok"
