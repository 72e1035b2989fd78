#!/bin/sh
# Runs a cross-built Windows program under Wine: a private Wine prefix beside
# the program's build folder, no Wine debug output, and the MinGW runtime
# DLLs on the DLL path, unless the caller sets WINEPATH itself (then the
# program finds only what that path and its own folder hold).
set -eu
program=$1
shift
build=$(cd "$(dirname "$program")" && pwd)
while [ ! -f "$build/CMakeCache.txt" ] && [ "$build" != / ]; do
  build=$(dirname "$build")
done
[ "$build" = / ] && build=$(cd "$(dirname "$program")" && pwd)

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${WINEPATH+set}" ]; then
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
  # Wine's drive Z: is the Unix root.
  windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
  export WINEPATH="$(windows_path "$runtime");$(windows_path "$pthread")"
fi

# The first program to run makes the prefix; the others wait for it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  flock "$WINEPREFIX/.init" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1; wineserver -w'
fi
exec wine "$program" "$@"
