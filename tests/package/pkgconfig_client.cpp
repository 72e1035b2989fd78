// Compiled and linked with nothing but `pkg-config --cflags --libs`.
#include <PyxIdCardModel/manager/PyxIdCardManager.h>

int main() {
  int owner = 0;
  PyxIdCardManager* card = PyxIdCardManager::GetInstance(&owner);
  card->Create_element();
  card->PutToCurrentUID("U");
  const bool filed = card->AddCurrentInElementList() == S_OK;
  PyxIdCardManager::DeleteInstance(&owner);
  return filed && KORVANE_ZETH2_INTERNAL_PyxIdCardModel() == 1 ? 0 : 1;
}
