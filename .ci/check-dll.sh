#!/usr/bin/env bash
# The Windows DLL in build folder $1 exports the entry function unmangled and
# the library's own classes, nothing of the framework, and its load-time
# entry runs the library's DllMain, which switches off thread notifications.
set -euo pipefail
dll="$1/bin/PyxIdCardModel.dll"
objdump=x86_64-w64-mingw32-objdump

exports=$($objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p')
grep -qx 'KORVANE_ZETH2_INTERNAL_PyxIdCardModel' <<<"$exports" ||
  { echo "entry function not exported unmangled"; exit 1; }
for class in PyxIdCardElement PyxIdCardManager QelHashTabPyxIdCardElement; do
  grep -q "^_ZN[0-9]*${class}" <<<"$exports" || { echo "missing: $class"; exit 1; }
done
stray=$(grep -Ev '^KORVANE_ZETH2_INTERNAL_PyxIdCardModel$|^_Z(NK?|TV|TI|TS)[0-9]+(PyxIdCard|QelHashTabPyxIdCardElement)' <<<"$exports" || true)
if [ -n "$stray" ]; then
  echo "the DLL exports names that are not the library's own:"
  echo "$stray"
  exit 1
fi

# The C runtime's DllMainCRTStartup is the image's entry point and hands each
# notification to DllMain; ours must be the one linked.
$objdump -f "$dll" | grep -q "start address 0x0*$(x86_64-w64-mingw32-nm "$dll" | awk '$3 == "DllMainCRTStartup" {print $1}' | sed 's/^0*//')" ||
  { echo "entry point is not DllMainCRTStartup"; exit 1; }
$objdump -d --disassemble=DllMain "$dll" | grep -q '__imp_DisableThreadLibraryCalls' ||
  { echo "DllMain does not call DisableThreadLibraryCalls"; exit 1; }
echo "DLL exports and entry point: ok ($(wc -l <<<"$exports") exports)"
