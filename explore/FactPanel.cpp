#include "explore/FactPanel.h"

#include <algorithm>

#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

void collect(eng::GameObject& at, std::string_view tag, std::vector<eng::GameObject*>& out) {
  for (eng::Transform* child : at.transform().children()) {
    if (child->gameObject().tag() == tag) out.push_back(&child->gameObject());
    collect(child->gameObject(), tag, out);
  }
}

}  // namespace

void FactPanel::sortByName(std::vector<eng::GameObject*>& objects) {
  std::stable_sort(objects.begin(), objects.end(),
                   [](eng::GameObject* a, eng::GameObject* b) { return a->name() < b->name(); });
}

std::vector<eng::GameObject*> FactPanel::tagged(eng::GameObject& panel, std::string_view tag) {
  std::vector<eng::GameObject*> out;
  collect(panel, tag, out);
  sortByName(out);
  return out;
}

void FactPanel::setSprites(eng::GameObject& panel, std::string_view tag, const std::string& name) {
  for (eng::GameObject* o : tagged(panel, tag))
    if (auto* sprite = o->getComponent<ui::UISprite>()) sprite->spriteName = name;
}

void FactPanel::setSpritesFromKeys(eng::GameObject& panel, std::string_view tag,
                                   const std::string& prefix) {
  int k = 0;
  for (eng::GameObject* o : tagged(panel, tag)) {
    ++k;
    if (auto* sprite = o->getComponent<ui::UISprite>())
      sprite->spriteName = eng::Settings::getString(prefix + std::to_string(k));
  }
}

std::string FactPanel::creature() {
  return eng::Settings::getString("InsectName");
}

}  // namespace arbook
