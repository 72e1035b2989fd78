#include <PyxIdCardModel/manager/PyxIdCardManager.h>

int KORVANE_ZETH2_INTERNAL_PyxIdCardModel() { return 1; }

#if defined(_WIN32)
#include <windows.h>

// The library keeps no per-thread state, so it asks not to be told of
// threads starting and ending.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
#endif
