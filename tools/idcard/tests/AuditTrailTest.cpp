// What every output's audit trail is made of: the digest that names an
// input (against the standard's own examples, fed whole and in uneven
// pieces, and of a file), and the date that says when.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "part/FileDigest.h"
#include "part/RunStamp.h"
#include "part/Sha256.h"
#include "support/ScratchFolder.h"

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

TEST(FileDigest, IsTheSizeAndDigestOfTheBytesOrSaysWhyNot) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("digest"));
  std::ofstream("part.step", std::ios::binary) << std::string(70000, 'a');
  FileDigest digest;
  std::string error;
  ASSERT_TRUE(FileDigest::Of("part.step", digest, error)) << error;
  EXPECT_EQ(digest.bytes, 70000U);
  EXPECT_EQ(digest.sha256, DigestOf(std::string(70000, 'a'), 70000));
  EXPECT_FALSE(FileDigest::Of("absent.step", digest, error));
  EXPECT_FALSE(error.empty());
}

TEST(RunStamp, TakesTheDateFromSourceDateEpochWhereItIsSet) {
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1798191000", 1), 0);
  EXPECT_EQ(RunStamp::Now().date, "2026-12-25T09:30:00Z");
  EXPECT_EQ(RunStamp::Now().tool, "idcard " PYX_VERSION);
  // Not a number of seconds: the clock's date, in the same form.
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "soon", 1), 0);
  const std::string now = RunStamp::Now().date;
  ASSERT_EQ(unsetenv("SOURCE_DATE_EPOCH"), 0);
  EXPECT_EQ(now.size(), 20U) << now;
  EXPECT_EQ(now.substr(0, 2), "20") << now;
  EXPECT_EQ(now.back(), 'Z') << now;
}

}  // namespace
