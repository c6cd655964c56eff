/*
 * Escapes byte by byte in one pass, so a multi-byte UTF-8 character becomes several % groups.
 */
#include "platform/web/WebEscape.h"

namespace eng {
namespace {

bool keptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string escapeQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, because a negative char would give a negative index into kHex. Byte 0xE9 becomes
    // %E9.
    auto byte = static_cast<unsigned char>(ch);
    if (keptAsIs(byte)) {
      out.push_back(ch);
    } else if (byte == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

}  // namespace eng
