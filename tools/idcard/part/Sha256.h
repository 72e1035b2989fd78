#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_SHA256_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_SHA256_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace idcard {

// SHA-256 (FIPS 180-4) of bytes fed in pieces: what names an input in the
// audit trail, so that a verdict can be tied to the very file it judged.
class Sha256 {
 public:
  Sha256();

  void Add(const void* data, std::size_t size);
  // The digest as 64 lower-case hex digits; ends the hashing.
  std::string HexDigest();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> myState;
  std::array<std::uint8_t, 64> myBlock{};
  std::size_t myFilled = 0;    // bytes waiting in myBlock
  std::uint64_t myLength = 0;  // bytes added in all
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_SHA256_H_
