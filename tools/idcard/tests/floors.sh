#!/bin/bash
# The tool's floors, read from its includes: each folder includes only the
# folders below it. part/ is under all; read/, measure/, judge/ and print/
# follow the data; batch/ stands beside print/ and may use it (the console,
# the JSON and page text), never the other way; run/ is on top.
# Usage: floors.sh TOOL_SOURCE_DIR; exit 1 naming each include that points
# up or sideways.
set -u
cd "$1" || exit 2
declare -A below=(
  [part]=""
  [read]="part"
  [measure]="part read"
  [judge]="part read measure"
  [print]="part read measure judge"
  [batch]="part read measure judge print"
  [run]="part read measure judge print batch"
)
status=0
for floor in "${!below[@]}"; do
  # A floor's rooms are its subfolders: their includes keep to its rules.
  while IFS= read -r file; do
    while IFS= read -r included; do
      [ "$included" = "$floor" ] && continue
      case " ${below[$floor]} " in
        *" $included "*) ;;
        *) echo "$file includes $included/, which is not below $floor/"
           status=1 ;;
      esac
    done < <(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$file")
  done < <(find "$floor" -name '*.h' -o -name '*.cpp')
done
[ "$status" = 0 ] && echo "every include points down the floors"
exit "$status"
