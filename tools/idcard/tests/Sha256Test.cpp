// The digest that names an input in the audit trail, against the standard's
// own examples, fed whole and in uneven pieces.

#include <gtest/gtest.h>

#include <string>

#include "part/Sha256.h"

namespace {

std::string DigestOf(const std::string& text, std::size_t piece) {
  Sha256 hash;
  for (std::size_t at = 0; at < text.size(); at += piece)
    hash.Add(text.data() + at, std::min(piece, text.size() - at));
  return hash.HexDigest();
}

TEST(Sha256, GivesTheStandardsDigestsWhateverThePieces) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block's padding.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1000}})
      EXPECT_EQ(DigestOf(c.text, piece), c.digest) << "pieces of " << piece;
  }
}

}  // namespace
