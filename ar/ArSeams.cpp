#include "ar/ArSeams.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace arbook::ar_seams {
namespace {

std::map<std::string, std::string>& materialTextures() {
  static std::map<std::string, std::string> table;
  return table;
}

float positionFieldX(eng::ObjectRef controller) {
  eng::GameObject* object = controller.get();
  if (!object) return 0;
  for (const auto& component : object->components()) {
    const eng::ClassInfo* info = component->classInfo();
    const eng::FieldInfo* field = info ? info->findField("position") : nullptr;
    if (!field) continue;
    const eng::Json value = field->get(*component);
    if (value.is_array() && !value.empty() && value[0].is_number()) return value[0].get<float>();
  }
  return 0;
}

}  // namespace

std::function<float(eng::ObjectRef)>& joystickX() {
  static std::function<float(eng::ObjectRef)> x = positionFieldX;
  return x;
}

void setMainTexture(const std::string& material, const std::string& texture) {
  materialTextures()[material] = texture;
}

std::string mainTexture(const std::string& material) {
  auto it = materialTextures().find(material);
  return it == materialTextures().end() ? std::string() : it->second;
}

}  // namespace arbook::ar_seams
