#pragma once
// A material: the shader it is drawn with and that shader's named properties (colours, floats and
// textures with their offset and scale). Renderers share materials by pointer; a renderer that is
// tinted at run time works on its own copy (Renderer::materials()).
//
// Material files (content/Materials/GreenLight.json) and inline materials in scene data:
//   {"shader": "Diffuse", "color": [r, g, b, a], "colors": {"_SpecColor": [r, g, b, a]},
//    "floats": {"_Shininess": 0.5},
//    "textures": {"_MainTex": {"texture": "Textures/Green", "offset": [0, 0], "scale": [1, 1]}}}
// Every key is optional; an unknown key is an error. A texture that cannot be loaded is reported
// once and left empty, so the material still works.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"

namespace eng {

struct MaterialTexture {
  std::shared_ptr<const Texture> texture;  // may be empty
  std::string path;                        // resource path it was loaded from, if any
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
};

class Material {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";

  std::string name;
  std::string shader = "Diffuse";
  Color color{1.0f};  // the "_Color" property
  // Where the material was loaded from ("Materials/GreenLight"); empty for materials made in code
  // and for a renderer's own copies.
  std::string resourcePath;

  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  // Reading a property the material does not have gives a neutral value: colour (0, 0, 0, 0),
  // float 0, no texture, offset (0, 0), scale (1, 1).
  bool hasProperty(const std::string& property) const;
  void setColor(const std::string& property, Color value);
  Color getColor(const std::string& property) const;
  void setFloat(const std::string& property, float value);
  float getFloat(const std::string& property) const;
  // path, when given, is the resource the texture came from, so that copies of the object made
  // from its description find it again.
  void setTexture(const std::string& property, std::shared_ptr<const Texture> texture,
                  std::string path = "");
  std::shared_ptr<const Texture> getTexture(const std::string& property) const;
  void setTextureOffset(const std::string& property, glm::vec2 offset);
  glm::vec2 getTextureOffset(const std::string& property) const;
  void setTextureScale(const std::string& property, glm::vec2 scale);
  glm::vec2 getTextureScale(const std::string& property) const;

  std::shared_ptr<const Texture> mainTexture() const { return getTexture(kMainTex); }
  void setMainTexture(std::shared_ptr<const Texture> texture) { setTexture(kMainTex, texture); }

  const std::map<std::string, MaterialTexture>& textures() const { return textures_; }

  // From a material description; source names the file or place in messages. Throws FieldError
  // for a malformed description; logs (once) each texture that cannot be loaded.
  static std::shared_ptr<Material> fromJson(const Json& j, const std::string& source);
  Json toJson() const;

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, MaterialTexture> textures_;
};

using MaterialPtr = std::shared_ptr<const Material>;

template <>
struct ResourceKind<Material> {
  static std::vector<std::string> extensions() { return {".json"}; }
  // Logs and gives nothing for a malformed file.
  static std::shared_ptr<Material> load(const std::filesystem::path& file);
};

// A material in scene data: its resource path ("Materials/GreenLight") or an inline description.
template <>
struct FieldCodec<MaterialPtr> {
  static std::string typeName() { return "material"; }
  static Json toJson(const MaterialPtr& material);
  static void fromJson(const Json& j, MaterialPtr& material, RefContext&);
};

}  // namespace eng
