/*
 * Turns JSON text or a file into a parsed document, with read, scan and parse failures raised as
 * JsonDocumentError that starts with the source name. Text is scanned for depth and number range
 * before nlohmann's parser sees it, and the parser's own exceptions are rewrapped. Files are
 * loaded whole and then take the same path.
 */
#include "platform/engine/JsonDocument.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

struct Place {
  std::size_t line = 1;
  std::size_t column = 1;
  std::string text() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }
};

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text before the parser sees it: nesting depth and numbers out of range, which
// the parser would accept (depth) or report without a place (range). Everything else is the
// parser's to judge.
void checkDepthAndNumbers(std::string_view text, const std::string& source) {
  Place at;
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Taken before the position advances, so an error points at this character and not the one
    // after it.
    const Place here = at;
    if (c == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
    if (inString) {
      // An escape consumes the next character too, so an escaped quote does not end the string.
      if (c == '\\' && i + 1 < text.size()) {
        ++i;
        ++at.column;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        throw JsonDocumentError(source + ": nested more than " + std::to_string(kMaxJsonDepth) +
                                " levels deep at " + here.text());
    } else if (c == ']' || c == '}') {
      // A stray closing bracket must not wrap the unsigned depth; the parser rejects it
      // afterwards.
      if (depth > 0) --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < text.size() && isNumberChar(text[end])) ++end;
      const std::string number(text.substr(i, end - i));
      // 1e999 becomes infinity here, while a tiny value such as 1e-999 does not and passes.
      if (std::isinf(std::strtod(number.c_str(), nullptr)))
        throw JsonDocumentError(source + ": the number " + number + " is out of range at " +
                                here.text());
      // The first character is already counted. For 125 at column 5, at.column is 6 and gains 2 to
      // reach 8; i stops on the last digit because the loop still adds one.
      at.column += end - i - 1;
      i = end - 1;
    }
  }
}

}  // namespace

nlohmann::json parseJsonDocument(std::string_view text, const std::string& source) {
  checkDepthAndNumbers(text, source);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw JsonDocumentError(source + ": " + e.what());
  }
}

nlohmann::json readJsonDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw JsonDocumentError(file.string() + ": cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseJsonDocument(text, file.string());
}

}  // namespace eng
