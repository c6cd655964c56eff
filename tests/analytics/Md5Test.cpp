/*
 * Compares md5Hex with fixed lower-case hex digests, from empty input to text with bytes above
 * 0x7F, so upper-case output would fail too.
 */
#include "analytics/Md5.h"

#include <gtest/gtest.h>

namespace arbook {
namespace {

TEST(Md5Hex, MatchesPublishedDigestsAsLowerCaseHex) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(md5Hex("R\xC3\xA9union"), "8bf4189cd5775e55e86d05a650d97ceb");  // UTF-8 bytes
}

}  // namespace
}  // namespace arbook
