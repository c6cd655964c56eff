/*
 * Works out the friction and bounciness of a contact from two materials, and converts materials to
 * and from scene JSON. Both contact values go through one combine function, each with its own pair
 * of modes. Loading accepts null, an object or a resource path; objects and files share one
 * reader, which builds a complete material before replacing the caller's.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

#include "platform/engine/Resources.h"

namespace eng {

namespace {

float combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
  // The enum's numeric order is the ranking, so reordering its values would change contacts.
  // Friction 0.6 with Average against 0 with Minimum takes Minimum and gives 0, not 0.3.
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average:
      return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

void readObject(const Json& j, PhysicMaterial& m, RefContext& refs) {
  // Starts from the defaults, so omitted keys do not keep values from m, and a throw below leaves
  // m unchanged.
  PhysicMaterial out;
  for (const auto& [key, value] : j.items()) {
    if (key == "name")
      FieldCodec<std::string>::fromJson(value, out.name, refs);
    else if (key == "friction")
      FieldCodec<float>::fromJson(value, out.friction, refs);
    else if (key == "bounciness")
      FieldCodec<float>::fromJson(value, out.bounciness, refs);
    else if (key == "frictionCombine")
      FieldCodec<PhysicMaterialCombine>::fromJson(value, out.frictionCombine, refs);
    else if (key == "bounceCombine")
      FieldCodec<PhysicMaterialCombine>::fromJson(value, out.bounceCombine, refs);
    else
      throw FieldError("unknown physic material key \"" + key + "\"");
  }
  // Negative friction is rejected, while bounciness is pulled into range: 1.5 becomes 1.
  if (out.friction < 0) throw FieldError("a friction cannot be negative");
  out.bounciness = std::clamp(out.bounciness, 0.0f, 1.0f);
  m = std::move(out);
}

}  // namespace

float PhysicMaterial::combinedFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
  return combine(a.friction, b.friction, a.frictionCombine, b.frictionCombine);
}

float PhysicMaterial::combinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
  return combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

Json FieldCodec<PhysicMaterial>::toJson(const PhysicMaterial& m) {
  return Json{{"name", m.name},
              {"friction", m.friction},
              {"bounciness", m.bounciness},
              {"frictionCombine", FieldCodec<PhysicMaterialCombine>::toJson(m.frictionCombine)},
              {"bounceCombine", FieldCodec<PhysicMaterialCombine>::toJson(m.bounceCombine)}};
}

void FieldCodec<PhysicMaterial>::fromJson(const Json& j, PhysicMaterial& m, RefContext& refs) {
  if (j.is_null()) {
    m = PhysicMaterial{};
  } else if (j.is_object()) {
    readObject(j, m, refs);
  } else if (j.is_string()) {
    const std::string path = j.get<std::string>();
    std::optional<Json> file = Resources::loadJson(path);
    // Requiring an object here means a file cannot name another path in turn.
    if (!file || !file->is_object()) throw FieldError("no physic material at \"" + path + "\"");
    readObject(*file, m, refs);
    // An unnamed material takes the last path segment. Without a slash, npos + 1 wraps to 0 and
    // the whole path is used.
    if (m.name.empty()) m.name = path.substr(path.find_last_of('/') + 1);
  } else {
    throw FieldError("expected a physic material object or path, got " + j.dump());
  }
}

}  // namespace eng
