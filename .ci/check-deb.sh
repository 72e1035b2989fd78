#!/usr/bin/env bash
# Builds the Debian package of the checkout in $1 (cmake --workflow --preset
# deb: an optimised build installed under /usr), installs it with apt-get as
# a user would, so that apt brings what it declares it depends on, then runs
# what it installed: idcard --version, idcard on its built-in sample, the
# man page through groff (or its first request where there is none), the
# bash completion parsed and asked for a command's options. Removes the
# package at the end, whatever happened.
set -euo pipefail
source=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
. .ci/lib.sh
# dpkg-shlibdeps reads the package's dependencies; file tells it the ELF
# files.
ensure_packages dpkg-dev file

(cd "$source" && cmake --workflow --preset deb >/dev/null)
deb=$(ls "$source"/build/deb/pyxidcardmodel_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work=$(mktemp -d)
cleanup() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get purge -y -qq pyxidcardmodel >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "$deb" >/dev/null

version=$(dpkg-deb --field "$deb" Version)
[ "$(/usr/bin/idcard --version)" = "idcard $version" ] ||
  { echo "idcard --version says '$(/usr/bin/idcard --version)', not idcard $version"; exit 1; }

# The sample is the one the package installed, from any folder.
(cd "$work" && /usr/bin/idcard --out cards >"$work/said.txt")
grep -q "built-in sample bracket" "$work/said.txt"
[ -s "$work/cards/IdCard_Bracket.txt" ] ||
  { echo "idcard wrote no ID card of its sample"; cat "$work/said.txt"; exit 1; }

page=/usr/share/man/man1/idcard.1
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || { echo "groff warns on $page:"; echo "$warnings"; exit 1; }
  groff -man -Tutf8 "$page" | grep -q "idcard batch MANIFEST"
else
  head -n 1 "$page" | grep -q '^\.TH IDCARD 1 '
fi

completion=/usr/share/bash-completion/completions/idcard
bash -n "$completion"
offered=$(bash -c '. "$1"; COMP_WORDS=(idcard check --re); COMP_CWORD=2
  _idcard; printf "%s\n" "${COMPREPLY[@]}" | sort | xargs' bash "$completion")
[ "$offered" = "--read-timeout --rel-tol --require-properties" ] ||
  { echo "bash completes 'idcard check --re' as '$offered'"; exit 1; }
[ -s /usr/share/zsh/site-functions/_idcard ]
if command -v zsh >/dev/null; then zsh -n /usr/share/zsh/site-functions/_idcard; fi
echo "installed, ran and removed: $(basename "$deb")"
