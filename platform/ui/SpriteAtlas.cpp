/*
 * Turns an atlas's JSON description into a SpriteAtlas of named rectangles. The load function
 * parses the document first, then attaches the picture and checks each rectangle against its size,
 * which parsing alone cannot know. Parsing throws on malformed input; load catches std::exception,
 * logs it and returns null, so callers get a whole atlas or nothing.
 */
#include "platform/ui/SpriteAtlas.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"
#include "platform/ui/ResourcePicture.h"

namespace arbook::ui {

using nlohmann::json;

// Searches in description order and compares names exactly. The pointer leads into the sprites
// vector, so adding or removing sprites can invalidate it.
const AtlasSprite* SpriteAtlas::find(std::string_view spriteName) const {
  for (const AtlasSprite& s : sprites)
    if (s.name == spriteName) return &s;
  return nullptr;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> names;
  for (const AtlasSprite& s : sprites) names.push_back(s.name);
  return names;
}

namespace {

// Reads exactly four whole numbers in array order. A number too large for an int is reported under
// the name in `what`, like the other errors.
glm::ivec4 fourInts(const json& j, const char* what) {
  if (!j.is_array() || j.size() != 4)
    throw std::runtime_error(std::string(what) + " must be an array of 4 whole numbers");
  glm::ivec4 v;
  for (int i = 0; i < 4; ++i) {
    const json& n = j[static_cast<std::size_t>(i)];
    if (!n.is_number_integer())
      throw std::runtime_error(std::string(what) + " must be an array of 4 whole numbers");
    try {
      v[i] = eng::fittingNumber<int>(n);
    } catch (const eng::FieldError& e) {
      throw std::runtime_error(std::string(what) + ": " + e.what());
    }
  }
  return v;
}

}  // namespace

SpriteAtlas parseSpriteAtlas(const json& d, const std::string& name) {
  if (!d.is_object()) throw std::runtime_error("an atlas description is a JSON object");
  SpriteAtlas atlas;
  atlas.name = name;
  if (d.contains("pixelSize")) {
    if (!d["pixelSize"].is_number() || d["pixelSize"].get<float>() <= 0)
      throw std::runtime_error("pixelSize must be a positive number");
    // Without the key the atlas keeps its default of 1.
    atlas.pixelSize = d["pixelSize"].get<float>();
  }
  const json& list = d.value("sprites", json::array());
  if (!list.is_array()) throw std::runtime_error("sprites must be an array");
  for (const json& s : list) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      throw std::runtime_error("every sprite needs a name");
    AtlasSprite sprite;
    sprite.name = s["name"].get<std::string>();
    // A missing rect turns into a JSON null, which fourInts rejects. The temporary message string
    // lives until the call returns, so passing its c_str() is valid.
    glm::ivec4 rect = fourInts(s.value("rect", json()), ("rect of sprite " + sprite.name).c_str());
    // The vector's z and w hold the width and height here, not a far corner: [10, 20, 30, 40]
    // covers x from 10 up to, but not including, 40.
    sprite.x = rect.x, sprite.y = rect.y, sprite.width = rect.z, sprite.height = rect.w;
    if (sprite.x < 0 || sprite.y < 0 || sprite.width < 0 || sprite.height < 0)
      throw std::runtime_error("rect of sprite " + sprite.name + " has a negative value");
    if (s.contains("border")) sprite.border = fourInts(s["border"], "border");
    if (s.contains("padding")) sprite.padding = fourInts(s["padding"], "padding");
    // Keeps names unique, which find relies on: it returns the first match, so a second sprite of
    // the same name could never be reached.
    if (atlas.find(sprite.name))
      throw std::runtime_error("sprite " + sprite.name + " appears twice");
    atlas.sprites.push_back(std::move(sprite));
  }
  return atlas;
}

}  // namespace arbook::ui

namespace eng {

std::shared_ptr<arbook::ui::SpriteAtlas> ResourceKind<arbook::ui::SpriteAtlas>::load(
    const std::filesystem::path& file) {
  try {
    nlohmann::json d = readJsonDocument(file);
    auto atlas = std::make_shared<arbook::ui::SpriteAtlas>(
        arbook::ui::parseSpriteAtlas(d, file.stem().string()));
    atlas->texture = arbook::ui::loadPictureBeside(file, d);
    // Without a picture there are no bounds to check, and the atlas loads with its rectangles as
    // given.
    if (atlas->texture)
      for (const arbook::ui::AtlasSprite& s : atlas->sprites)
        // In 64 bits: a rectangle near the largest int must not wrap round into the picture.
        if (std::int64_t{s.x} + s.width > atlas->texture->width ||
            std::int64_t{s.y} + s.height > atlas->texture->height)
          throw std::runtime_error("sprite " + s.name + " lies outside the picture");
    return atlas;
  } catch (const std::exception& e) {
    Log::error("Sprite atlas " + file.string() + ": " + e.what());
    return nullptr;
  }
}

}  // namespace eng
