// Scenario step for what renderers draw with:
//
//   expect-material PATH INDEX PROPERTY VALUE
//
// checks material number INDEX of the renderer on the object at PATH (its own copy once it has
// one). PROPERTY is "shader", "name", a colour ("_Color", [r, g, b, a]), a float, or a texture
// property with ".offset" or ".scale" ([x, y]) or ".texture" (the texture's name, "none" without
// one). Numbers match within 1e-4.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/ScenarioRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"

namespace eng {
namespace {

bool close(const Json& actual, const Json& expected) {
  if (actual.is_number() && expected.is_number())
    return std::abs(actual.get<double>() - expected.get<double>()) <= 1e-4;
  if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!close(actual[i], expected[i])) return false;
    return true;
  }
  return actual == expected;
}

// The property's value as JSON, or null when the material has no such property.
Json propertyValue(const Material& m, const std::string& property) {
  if (property == "shader") return m.shader;
  if (property == "name") return m.name;
  Json all = m.toJson();
  if (property == Material::kColor) return all["color"];
  if (all.contains("colors") && all["colors"].contains(property)) return all["colors"][property];
  if (all.contains("floats") && all["floats"].contains(property)) return all["floats"][property];
  auto dot = property.rfind('.');
  if (dot == std::string::npos) return nullptr;
  std::string texture = property.substr(0, dot), part = property.substr(dot + 1);
  if (!m.hasProperty(texture)) return nullptr;
  if (part == "offset") return FieldCodec<glm::vec2>::toJson(m.getTextureOffset(texture));
  if (part == "scale") return FieldCodec<glm::vec2>::toJson(m.getTextureScale(texture));
  if (part == "texture") {
    auto t = m.getTexture(texture);
    return t ? Json(t->name) : Json("none");
  }
  return nullptr;
}

void expectMaterialStep(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() < 4) return ctx.fail("expect-material takes PATH INDEX PROPERTY VALUE");
  ObjectRef object = ctx.object(args.text(0));
  if (!object) return;
  Renderer* renderer = object->getComponent<Renderer>();
  if (!renderer) return ctx.fail("expect-material: no renderer on " + args.text(0));
  const double number = args.number(1);
  const std::vector<MaterialPtr> materials = renderer->renderedMaterials();
  const auto index = static_cast<std::size_t>(std::max(number, 0.0));
  if (number < 0 || number != std::floor(number) || index >= materials.size() || !materials[index])
    return ctx.fail("expect-material: " + args.text(0) + " has no material " + args.word(1));
  const std::string property = args.text(2);
  Json actual = propertyValue(*materials[index], property);
  if (actual.is_null())
    return ctx.fail("expect-material: material " + args.word(1) + " of " + args.text(0) +
                    " has no property " + property);
  Json expected = Json::parse(args.rest(3), nullptr, false);
  if (expected.is_discarded()) expected = args.text(3);
  if (!close(actual, expected))
    return ctx.fail("expected " + property + " of material " + args.word(1) + " of " +
                    args.text(0) + " to be " + expected.dump() + ": it is " + actual.dump());
  ctx.pass();
}

}  // namespace

void registerRenderScenarioSteps() {
  ::eng::registerScenarioStep("expect-material", expectMaterialStep);
}

}  // namespace eng
