/*
 * Keeps two pieces of process-wide state behind functions: a replaceable joystick reader and a
 * table from material to texture.
 */
#include "ar/ArSeams.h"

#include <map>

#include "platform/engine/SceneObject.h"
#include "platform/ui/UIJoystick.h"

namespace arbook::ar_seams {
namespace {

std::map<std::string, std::string>& materialTextures() {
  static std::map<std::string, std::string> table;
  return table;
}

float joystickOn(eng::ObjectRef controller) {
  eng::SceneObject* object = controller.get();
  ui::UIJoystick* stick = object ? object->getComponent<ui::UIJoystick>() : nullptr;
  return stick ? stick->x() : 0.0f;
}

}  // namespace

std::function<float(eng::ObjectRef)>& joystickX() {
  // Returned by reference, so an assignment replaces the reader for all callers until another is
  // assigned.
  static std::function<float(eng::ObjectRef)> x = joystickOn;
  return x;
}

void setMainTexture(const std::string& material, const std::string& texture) {
  materialTextures()[material] = texture;
}

std::string mainTexture(const std::string& material) {
  auto it = materialTextures().find(material);
  // An unknown material gives an empty string, and the lookup adds no entry.
  return it == materialTextures().end() ? std::string() : it->second;
}

}  // namespace arbook::ar_seams
