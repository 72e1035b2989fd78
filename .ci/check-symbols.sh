#!/usr/bin/env bash
# The shared libraries in build folder $1 export their own names only: the
# ID-card library its three classes and its entry function, nothing of the
# framework; the framework library nothing but its own names.
set -euo pipefail
build=$1

exported() { nm -D --defined-only -C "$1" | cut -d' ' -f3-; }

model=$(find "$build/src" -name 'libPyxIdCardModel.so' | head -1)
framework=$(find "$build/src" -name 'libQelFramework.so' | head -1)

own='^((vtable|typeinfo|typeinfo name) for )?(PyxIdCardElement|PyxIdCardManager|QelHashTabPyxIdCardElement)(::|$)|^KORVANE_ZETH2_INTERNAL_PyxIdCardModel$'
model_names=$(exported "$model")
stray=$(grep -Ev "$own" <<<"$model_names" || true)
if [ -n "$stray" ]; then
  echo "libPyxIdCardModel exports names that are not its own:"
  echo "$stray"
  exit 1
fi
for class in PyxIdCardElement PyxIdCardManager QelHashTabPyxIdCardElement; do
  grep -q "^$class::" <<<"$model_names" || { echo "missing: $class"; exit 1; }
done
grep -q ' T KORVANE_ZETH2_INTERNAL_PyxIdCardModel$' <<<"$(nm -D --defined-only "$model")" ||
  { echo "entry function not exported unmangled"; exit 1; }

stray=$(exported "$framework" | grep -Ev '^((vtable|typeinfo|typeinfo name) for )?Qel|^fct_RetrieveMetaObject|^operator\+' || true)
if [ -n "$stray" ]; then
  echo "libQelFramework exports names that are not its own:"
  echo "$stray"
  exit 1
fi
echo "exported symbols: ok"
