/*
 * Stores a material's named properties and converts materials to and from JSON. Material::fromJson
 * starts from the defaults, overwrites what the description names and throws FieldError for
 * unknown keys and wrong types. The file loader wraps it, turns those errors into a log line and
 * stamps resourcePath on the result. The scene codec depends on that stamp: a material that has it
 * is written as its path, one without it as its whole description.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

// Stands in for a slot that does not exist, so the offset and scale getters need no defaults of
// their own.
const MaterialTexture kNoTexture{};

const MaterialTexture* findIn(const std::map<std::string, MaterialTexture>& textures,
                              const std::string& property) {
  auto it = textures.find(property);
  return it == textures.end() ? nullptr : &it->second;
}

}  // namespace

bool Material::hasProperty(const std::string& property) const {
  // kColor is backed by a plain member and so counts as present. A texture slot counts even when
  // only its offset or scale was set.
  return property == kColor || colors_.count(property) || floats_.count(property) ||
         textures_.count(property);
}

void Material::setColor(const std::string& property, Color value) {
  // "_Color" goes to the member and stays out of colors_, so toJson writes it once, under "color".
  if (property == kColor)
    color = value;
  else
    colors_[property] = value;
}

Color Material::getColor(const std::string& property) const {
  if (property == kColor) return color;
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(0.0f) : it->second;
}

void Material::setFloat(const std::string& property, float value) {
  floats_[property] = value;
}

float Material::getFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::setTexture(const std::string& property, std::shared_ptr<const Texture> texture,
                          std::string path) {
  // Creates the slot if needed and leaves its offset and scale alone. Without a path the old one
  // is cleared, so toJson cannot name a texture that was replaced.
  MaterialTexture& slot = textures_[property];
  slot.texture = std::move(texture);
  slot.path = std::move(path);
}

std::shared_ptr<const Texture> Material::getTexture(const std::string& property) const {
  const MaterialTexture* slot = findIn(textures_, property);
  return slot ? slot->texture : nullptr;
}

void Material::setTextureOffset(const std::string& property, glm::vec2 offset) {
  textures_[property].offset = offset;
}

glm::vec2 Material::getTextureOffset(const std::string& property) const {
  const MaterialTexture* slot = findIn(textures_, property);
  return (slot ? *slot : kNoTexture).offset;
}

void Material::setTextureScale(const std::string& property, glm::vec2 scale) {
  textures_[property].scale = scale;
}

glm::vec2 Material::getTextureScale(const std::string& property) const {
  const MaterialTexture* slot = findIn(textures_, property);
  return (slot ? *slot : kNoTexture).scale;
}

// Descriptions.

namespace {

// Makes a misspelt key an error instead of a setting that is silently ignored; where is appended
// to the message.
void onlyKeys(const Json& j, std::initializer_list<const char*> keys, const std::string& where) {
  for (const auto& item : j.items())
    if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }) ==
        keys.end())
      throw FieldError("unknown key \"" + item.key() + "\"" + where);
}

const Json& objectAt(const Json& j, const char* key) {
  const Json& v = j.at(key);
  if (!v.is_object()) throw FieldError("\"" + std::string(key) + "\" must be an object");
  return v;
}

Color colorFrom(const Json& j, const std::string& key) {
  // Alpha may be left out because c starts at 1: [0.2, 0.4, 0.6] reads as (0.2, 0.4, 0.6, 1). The
  // loop stops at the first entry that is not a number.
  bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
  Color c(1.0f);
  for (std::size_t i = 0; ok && i < j.size(); ++i) {
    ok = j[i].is_number();
    if (ok) c[static_cast<int>(i)] = j[i].get<float>();
  }
  if (!ok) throw FieldError("\"" + key + "\" must be [r, g, b, a], got " + j.dump());
  return c;
}

glm::vec2 pairFrom(const Json& j, const std::string& key) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw FieldError("\"" + key + "\" must be [x, y], got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

// A malformed entry throws, but a texture that fails to load only warns. The slot keeps its path
// in that case, so writing the material back does not lose the reference.
MaterialTexture textureFrom(const Json& j, const std::string& property, const std::string& source) {
  if (!j.is_object())
    throw FieldError("texture \"" + property + "\" must be an object, got " + j.dump());
  onlyKeys(j, {"texture", "offset", "scale"}, " in texture \"" + property + "\"");
  MaterialTexture slot;
  if (j.contains("offset")) slot.offset = pairFrom(j["offset"], property + ".offset");
  if (j.contains("scale")) slot.scale = pairFrom(j["scale"], property + ".scale");
  const Json& path = j.value("texture", Json());
  // A missing or null path is allowed, and the offset and scale just read are kept.
  if (path.is_null()) return slot;
  if (!path.is_string())
    throw FieldError("\"" + property + ".texture\" must be a texture path, got " + path.dump());
  slot.path = path.get<std::string>();
  // The store refuses paths that leave the content folder; either way the slot stays empty.
  slot.texture = Resources::loadTexture(slot.path);
  if (!slot.texture)
    Log::warning("Material " + source + ": no texture \"" + slot.path + "\" for " + property);
  return slot;
}

}  // namespace

std::shared_ptr<Material> Material::fromJson(const Json& j, const std::string& source) {
  if (!j.is_object()) throw FieldError("a material must be an object, got " + j.dump());
  onlyKeys(j, {"name", "shader", "color", "colors", "floats", "textures"}, "");
  auto m = std::make_shared<Material>();
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw FieldError("\"name\" must be a string");
    m->name = j["name"].get<std::string>();
  }
  if (j.contains("shader")) {
    if (!j["shader"].is_string()) throw FieldError("\"shader\" must be a shader name");
    m->shader = j["shader"].get<std::string>();
  }
  if (j.contains("color")) m->color = colorFrom(j["color"], "color");
  // Applied after "color", so a "_Color" entry here goes through setColor and overrides it.
  if (j.contains("colors"))
    for (const auto& [property, value] : objectAt(j, "colors").items())
      m->setColor(property, colorFrom(value, property));
  if (j.contains("floats"))
    for (const auto& [property, value] : objectAt(j, "floats").items()) {
      if (!value.is_number()) throw FieldError("\"" + property + "\" must be a number");
      m->floats_[property] = value.get<float>();
    }
  if (j.contains("textures"))
    for (const auto& [property, value] : objectAt(j, "textures").items())
      m->textures_[property] = textureFrom(value, property, source);
  return m;
}

// Writes only keys that fromJson accepts, leaving out an empty name and empty groups. A texture
// set without a path is written as null, so only its offset and scale survive a round trip.
Json Material::toJson() const {
  auto pair = [](glm::vec2 v) { return Json::array({v.x, v.y}); };
  Json j = {{"shader", shader}, {"color", FieldCodec<Color>::toJson(color)}};
  if (!name.empty()) j["name"] = name;
  if (!colors_.empty()) {
    Json colors = Json::object();
    for (const auto& [property, value] : colors_)
      colors[property] = FieldCodec<Color>::toJson(value);
    j["colors"] = colors;
  }
  if (!floats_.empty()) j["floats"] = floats_;
  if (!textures_.empty()) {
    Json textures = Json::object();
    for (const auto& [property, slot] : textures_)
      textures[property] = {{"texture", slot.path.empty() ? Json() : Json(slot.path)},
                            {"offset", pair(slot.offset)},
                            {"scale", pair(slot.scale)}};
    j["textures"] = textures;
  }
  return j;
}

// Resources.

namespace {

// "Materials/GreenLight" for a file of the running engine's content folder.
std::string resourcePathOf(const std::filesystem::path& file) {
  std::filesystem::path rel = file;
  // With root "content", "content/Materials/Red.json" becomes "Materials/Red".
  if (Engine::hasCurrent()) rel = file.lexically_relative(currentResources().root());
  // A file outside the root falls back to its bare name, "Red". The empty test comes first because
  // an empty path has no first element to read.
  if (rel.empty() || *rel.begin() == "..") rel = file.filename();
  return rel.replace_extension().generic_string();
}

}  // namespace

std::shared_ptr<Material> ResourceKind<Material>::load(const std::filesystem::path& file) {
  const std::string path = resourcePathOf(file);
  try {
    auto m = Material::fromJson(readJsonDocument(file), path);
    // An unnamed material takes its file's name without the extension.
    if (m->name.empty()) m->name = file.stem().string();
    m->resourcePath = path;
    return m;
  } catch (const std::exception& e) {
    Log::error("Material " + path + ": " + e.what());
    return nullptr;
  }
}

// Null becomes JSON null. A material with a resourcePath is written as that path alone, so changes
// made to it after loading are not written.
Json FieldCodec<MaterialPtr>::toJson(const MaterialPtr& material) {
  if (!material) return nullptr;
  if (!material->resourcePath.empty()) return material->resourcePath;
  return material->toJson();
}

// A path that gives no material is an error here, and material is already null when it is thrown.
// A bad inline description throws before material is touched.
void FieldCodec<MaterialPtr>::fromJson(const Json& j, MaterialPtr& material, RefContext&) {
  if (j.is_string()) {
    const std::string path = j.get<std::string>();
    material = Resources::load<Material>(path);
    if (!material) throw FieldError("no material at \"" + path + "\"");
    return;
  }
  if (!j.is_object())
    throw FieldError("expected a material path or a material object, got " + j.dump());
  material = Material::fromJson(j, "(inline)");
}

}  // namespace eng
