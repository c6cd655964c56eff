#pragma once
// Whole JSON documents from outside the program: scene files, object templates, clip libraries,
// atlases, fonts, materials, controllers, the configuration files. Any of them may be hand-made or
// damaged, so reading one never crashes and never ends the app: a malformed text, a number beyond
// the range of a double (1e999) or nesting deeper than kMaxJsonDepth (which would exhaust the
// stack of every recursive walk over the document) is a JsonDocumentError that names the
// document and the place (line and column).
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Far deeper than any content (a scene object's fields sit a handful of levels down, each level
// of children adds two).
inline constexpr std::size_t kMaxJsonDepth = 256;

class JsonDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses text; `source` names the document in errors ("content/scenes/Ant.json").
nlohmann::json parseJsonDocument(std::string_view text, const std::string& source);
// Reads and parses a file; a file that cannot be read is an error too.
nlohmann::json readJsonDocument(const std::filesystem::path& file);

}  // namespace eng
