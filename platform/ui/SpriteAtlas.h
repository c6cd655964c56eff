#pragma once
// A sprite atlas resource: a picture and the named rectangles cut from it. Loaded by path without
// extension (Resources::load<ui::SpriteAtlas>("GUI/HD/Wayfarer")) from a JSON description beside
// its PNG:
//   {"texture": "Wayfarer",            // PNG beside the description; default: the same name
//    "pixelSize": 1,
//    "sprites": [{"name": "Button", "rect": [x, y, width, height],   // pixels, from the top-left
//                 "border": [left, bottom, right, top], "padding": [left, bottom, right, top]}]}
// A malformed description, a sprite outside the picture or a named picture that is missing is
// logged and loads as nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Resources.h"

namespace arbook::ui {

struct AtlasSprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  glm::ivec4 border{0};   // left, bottom, right, top
  glm::ivec4 padding{0};  // left, bottom, right, top
};

struct SpriteAtlas {
  std::string name;
  std::shared_ptr<const eng::Texture> texture;  // null for a description without a picture
  float pixelSize = 1;
  std::vector<AtlasSprite> sprites;

  const AtlasSprite* find(std::string_view spriteName) const;
  std::vector<std::string> spriteNames() const;
};

// Parses a description; throws std::runtime_error with the reason when it is malformed.
SpriteAtlas parseSpriteAtlas(const nlohmann::json& description, const std::string& name);

}  // namespace arbook::ui

template <>
struct eng::ResourceKind<arbook::ui::SpriteAtlas> {
  static std::vector<std::string> extensions() { return {".json"}; }
  static std::shared_ptr<arbook::ui::SpriteAtlas> load(const std::filesystem::path& file);
};
