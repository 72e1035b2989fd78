#!/usr/bin/env bash
# The project as another project's subdirectory: a C++20 parent adds it with
# PYXIDCARD_INSTALL off and links PyxIdCardModel. The library must build
# under the parent's standard (warnings as errors), its client must file an
# element and write a report, and installing the parent must install nothing
# of this project.
set -euo pipefail
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/parent" "$work/run"
cat >"$work/parent/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(PYXIDCARD_INSTALL OFF)
add_subdirectory("$root" pyxidcard)
add_executable(client client.cpp)
target_link_libraries(client PRIVATE PyxIdCardModel)
install(TARGETS client)
EOF
cat >"$work/parent/client.cpp" <<'EOF'
#include <PyxIdCardModel/manager/PyxIdCardManager.h>

static_assert(__cplusplus >= 202002L, "the parent's C++20 applies");

int main() {
  int owner;
  PyxIdCardManager* card = PyxIdCardManager::GetInstance(&owner);
  const bool filed =
      card->PutToRootName("Parent") == S_OK &&
      card->PutToRootUID("PART-1") == S_OK && card->Create_element() == S_OK &&
      card->CurrentElementIsRoot() == S_OK &&
      card->PutToCurrentTypeOfElement(ElemPart) == S_OK &&
      card->AddCurrentInElementList() == S_OK && card->CreateIdCard() == S_OK;
  PyxIdCardManager::DeleteInstance(&owner);
  return filed ? 0 : 1;
}
EOF

cmake -S "$work/parent" -B "$work/build" -DPYXIDCARD_WERROR=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$work/build" >/dev/null

# The library's sources are compiled as C++20, not forced back to C++17.
standards=$(grep -o '"command": "[^"]*' "$work/build/compile_commands.json" |
  grep -F -- "-c $root/src/" | grep -o -- '-std=[a-z0-9+]*' | sort -u)
if [ "$standards" != "-std=c++20" ]; then
  echo "the library is not built with the parent's standard: ${standards:-none}"
  exit 1
fi
echo "library built as C++20"

(cd "$work/run" && "$work/build/client")
grep -q 'UID:PART-1' "$work/run/IdCard_Parent.txt" ||
  { echo "the client's report lacks its element"; exit 1; }
echo "client: filed an element and wrote its report"

cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f -o -type l | sort)
if [ "$installed" != "./bin/client" ]; then
  echo "installing the parent installed more than its client:"
  echo "$installed"
  exit 1
fi
echo "parent's install: its client alone"
