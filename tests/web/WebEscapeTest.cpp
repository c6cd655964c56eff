/*
 * Compares escapeQueryValue with exact expected strings, one table row at a time.
 */
#include "platform/web/WebEscape.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(EscapeQueryValue, KeepsSafeCharactersAndEncodesTheRest) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Space becomes a plus sign, so a literal plus must become %2B; text outside ASCII is escaped
  // byte by byte, in upper-case hex.
  const Case cases[] = {
      {"", ""},
      {"Hyena_IAM", "Hyena_IAM"},
      {"Galaxy S9 Plus", "Galaxy+S9+Plus"},
      {"00:01:05", "00%3A01%3A05"},
      {"a&b=c?d/e+f", "a%26b%3Dc%3Fd%2Fe%2Bf"},
      {"1.2.3.4", "1.2.3.4"},
      {"*-._~%", "*-._%7E%25"},
      {"R\xC3\xA9union", "R%C3%A9union"},
      {"line\nbreak", "line%0Abreak"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeQueryValue(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace eng
