// MD5 digest of a text's bytes (UTF-8), written as 32 lower-case hex digits; empty when the
// crypto library refuses MD5 (a signature the server will reject, never a wrong one).
#pragma once

#include <string>
#include <string_view>

namespace arbook {

std::string md5Hex(std::string_view text);

}  // namespace arbook
