/*
 * Keeps one meta-object for each class name and derives its GUID from that name alone.
 * fct_RetrieveMetaObject looks the name up in a registry shared by the whole process and builds
 * the object on a miss. The base pointers stored in those objects form the chain that IsAKindOf
 * climbs.
 */
#include <PyxIdCardModel/platform/QelMetaClass.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace {

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

std::uint64_t Fnv1a64(const std::string& text, std::uint64_t basis) {
  std::uint64_t hash = basis;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// A name-based identifier, laid out as an RFC 4122 variant with version 8
// (vendor-defined), so that it never collides with a random or time GUID.
GUID GuidFromName(const std::string& name) {
  // Two 64-bit hashes of the same name, started from different bases, fill the 128 bits. Changing
  // either basis changes the identifier of each class.
  const std::uint64_t high = Fnv1a64(name, 0xcbf29ce484222325ULL);
  const std::uint64_t low = Fnv1a64(name, 0x84222325cbf29ce4ULL);
  GUID id;
  id.Data1 = static_cast<std::uint32_t>(high >> 32);
  id.Data2 = static_cast<std::uint16_t>(high >> 16);
  id.Data3 = static_cast<std::uint16_t>((high & 0x0fffU) | 0x8000U);
  for (int i = 0; i < 8; ++i) {
    id.Data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  }
  id.Data4[0] = static_cast<std::uint8_t>((id.Data4[0] & 0x3fU) | 0x80U);
  return id;
}

using Registry = std::map<std::string, std::unique_ptr<QelMetaClass>>;

Registry& TheRegistry() {
  // Built on first use, so a meta-object can be requested while other static objects are still
  // being initialised.
  static Registry registry;
  return registry;
}

}  // namespace

QelMetaClass::QelMetaClass(const char* className, ENUMTypeOfClass kind,
                           QelMetaClass* baseMetaObject, const char* secondName,
                           const char* componentName, long instanceSize)
    : _ClassId(GuidFromName(OrEmpty(className))),
      _ClassName(OrEmpty(className)),
      _TypeOfClass(kind),
      _Base(baseMetaObject),
      _SecondName(OrEmpty(secondName)),
      _ComponentName(OrEmpty(componentName)),
      _InstanceSize(instanceSize) {}

int QelMetaClass::IsAKindOf(const char* className) const {
  if (className == nullptr) return 0;
  // Starts at this class, so a class is a kind of itself, and ends at the root, whose base is
  // null.
  for (const QelMetaClass* meta = this; meta != nullptr; meta = meta->_Base) {
    if (meta->_ClassName == className) return 1;
  }
  return 0;
}

QelMetaClass* fct_RetrieveMetaObject(
    const char* className, ENUMTypeOfClass kind, QelMetaClass* baseMetaObject,
    const char* secondName, const char* componentName, long instanceSize) {
  // A new name gets an empty slot here. If building the object throws, the slot stays null and the
  // next call tries again.
  std::unique_ptr<QelMetaClass>& slot = TheRegistry()[OrEmpty(className)];
  if (!slot) {
    slot.reset(new QelMetaClass(className, kind, baseMetaObject, secondName,
                                componentName, instanceSize));
  }
  return slot.get();
}
