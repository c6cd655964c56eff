// Escaping of a query value, as web forms send it: the text's UTF-8 bytes, with ASCII letters,
// digits and "*-._" kept, a space written as "+", and every other byte as "%" and two upper-case
// hex digits.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::string escapeQueryValue(std::string_view text);

}  // namespace eng
