/*
 * Turns slot text into a list of JSON objects and converts single colours and whole numbers. The
 * full text is parsed first; only if that fails are the possible cut points collected and the
 * longest prefix that parses kept. The field readers share one convention: they return true only
 * when they have written the output, and they add a line to the skipped list for a value they
 * reject.
 */
#include "builder/SaveSlotReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/JsonDocument.h"

namespace arbook {

namespace {

using nlohmann::json;

const char* const kComponents[] = {"r", "g", "b", "a"};

// Turns a parse exception into an empty result, so the recovery can try prefixes freely.
std::optional<json> tryParse(std::string_view text) {
  try {
    return eng::parseJsonDocument(text, "save slot");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Where the elements of a top-level array end in a text that may stop anywhere: each position is
// the length of a prefix that, closed with "]", holds only whole elements. Empty when the text
// does not open with an array.
std::vector<std::size_t> elementEnds(std::string_view text) {
  // For [{"a":1},{"b":2 the result is 1, 8, 8: the bare bracket, the closed first object, and the
  // comma after it. The repeated length is harmless, but the lengths must never decrease, because
  // recoverPrefix halves over them.
  std::vector<std::size_t> ends;
  std::size_t i = text.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos || text[i] != '[') return ends;
  ends.push_back(i + 1);  // an opened array with no whole element yet
  int depth = 0;
  bool inString = false, escaped = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets and commas inside a string are text and must not change the depth; an escaped quote
    // does not end the string.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      // Back at depth 1, a nested object or array has just closed, so its bracket belongs to the
      // prefix.
      if (--depth == 1) ends.push_back(i + 1);
      if (depth <= 0) break;
    } else if (c == ',' && depth == 1) {
      // A comma also ends plain values such as numbers, and is itself left out of the prefix. In
      // [1,2,3 the final 3 is dropped, since nothing shows that it is complete.
      ends.push_back(i);
    }
  }
  return ends;
}

// The longest run of whole elements at the start of a damaged text (prefixes of a sound array are
// sound, so the boundary is found by halving).
std::optional<json> recoverPrefix(std::string_view text) {
  const std::vector<std::size_t> ends = elementEnds(text);
  std::optional<json> best;
  std::size_t low = 0, high = ends.size();
  while (low < high) {
    // With the lengths 1, 8, 8 above, mid is 1 and the prefix [{"a":1}] parses; mid 2 gives the
    // same text, and one element is kept.
    const std::size_t mid = (low + high) / 2;
    std::string prefix(text.substr(0, ends[mid]));
    prefix += "]";
    if (auto parsed = tryParse(prefix)) {
      best = std::move(parsed);
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return best;
}

}  // namespace

SaveSlotContents readSaveSlot(std::string_view text) {
  SaveSlotContents out;
  std::optional<json> document = tryParse(text);
  if (!document) {
    document = recoverPrefix(text);
    if (!document) {
      out.skipped.push_back("the save is not readable JSON; nothing was loaded");
      return out;
    }
    // The count is taken before elements that are not objects are filtered out below.
    out.skipped.push_back("the save is cut short or damaged after item " +
                          std::to_string(document->size()) + "; the rest was skipped");
  }
  if (!document->is_array()) {
    out.skipped.push_back("the save is not a JSON array; nothing was loaded");
    return out;
  }
  for (std::size_t i = 0; i < document->size(); ++i) {
    // The document is local and not read again, so an element can be moved out instead of copied.
    json& element = (*document)[i];
    if (element.is_object())
      out.elements.push_back(std::move(element));
    else
      out.skipped.push_back("item " + std::to_string(i + 1) + " is not a JSON object");
  }
  return out;
}

nlohmann::ordered_json colorToJson(const eng::Color& color) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (int i = 0; i < 4; ++i)
    if (color[i] != 0.0f) out[kComponents[i]] = color[i];
  return out;
}

bool readSlotColor(const json& element, std::string_view key, eng::Color& out,
                   std::vector<std::string>& skipped) {
  auto it = element.find(key);
  if (it == element.end()) return false;
  const std::string name(key);
  if (!it->is_object()) {
    skipped.push_back("\"" + name + "\" is not a colour object");
    return false;
  }
  // Components are collected here first, so a bad one further on leaves the caller's colour
  // untouched.
  eng::Color read(0.0f);
  for (int i = 0; i < 4; ++i) {
    auto component = it->find(kComponents[i]);
    if (component == it->end()) continue;
    if (!component->is_number()) {
      skipped.push_back("\"" + name + "\" has a component that is not a number");
      return false;
    }
    const double value = component->get<double>();
    read[i] = static_cast<float>(std::clamp(value, 0.0, 1.0));
    if (value < 0.0 || value > 1.0)
      skipped.push_back("\"" + name + "." + kComponents[i] +
                        "\" lies outside 0..1 and was clamped");
  }
  out = read;
  return true;
}

bool readSlotInt(const json& element, std::string_view key, int& out,
                 std::vector<std::string>& skipped) {
  auto it = element.find(key);
  if (it == element.end()) return false;
  const std::string name(key);
  // Unsigned values must be tested first, because is_number_integer is true for them as well and a
  // very large one would not fit a long long. A value such as 3000000000 fails the range check and
  // falls through to the report at the end.
  if (it->is_number_unsigned()) {
    const auto v = it->get<unsigned long long>();
    if (v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
      out = static_cast<int>(v);
      return true;
    }
  } else if (it->is_number_integer()) {
    const long long v = it->get<long long>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(v);
      return true;
    }
  } else if (it->is_number_float()) {
    const double v = it->get<double>();
    // Accepts 2.0 as 2 and rejects 2.5. The range is checked before the cast, which is undefined
    // for a value that does not fit an int.
    if (std::floor(v) == v && std::abs(v) <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(v);
      return true;
    }
  } else if (it->is_boolean()) {
    out = it->get<bool>() ? 1 : 0;
    return true;
  }
  skipped.push_back("\"" + name + "\" is not a whole number in range: " + it->dump());
  return false;
}

}  // namespace arbook
