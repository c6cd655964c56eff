/*
 * Finds tagged objects at any depth below a panel, sorts them by name and writes sprite names to
 * them. The sort makes an object's name decide which numbered setting it shows.
 */
#include "explore/FactPanel.h"

#include <algorithm>

#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

// The panel itself is not tested, and the search goes on below a match, so nested tagged objects
// are found too.
void collect(eng::SceneObject& at, std::string_view tag, std::vector<eng::SceneObject*>& out) {
  for (eng::Transform* child : at.transform().children()) {
    if (child->sceneObject().tag() == tag) out.push_back(&child->sceneObject());
    collect(child->sceneObject(), tag, out);
  }
}

}  // namespace

void FactPanel::sortByName(std::vector<eng::SceneObject*>& objects) {
  std::stable_sort(objects.begin(), objects.end(),
                   [](eng::SceneObject* a, eng::SceneObject* b) { return a->name() < b->name(); });
}

std::vector<eng::SceneObject*> FactPanel::tagged(eng::SceneObject& panel, std::string_view tag) {
  std::vector<eng::SceneObject*> out;
  collect(panel, tag, out);
  sortByName(out);
  return out;
}

void FactPanel::setSprites(eng::SceneObject& panel, std::string_view tag, const std::string& name) {
  for (eng::SceneObject* o : tagged(panel, tag))
    if (auto* sprite = o->getComponent<ui::UISprite>()) sprite->spriteName = name;
}

void FactPanel::setSpritesFromKeys(eng::SceneObject& panel, std::string_view tag,
                                   const std::string& prefix) {
  int k = 0;
  for (eng::SceneObject* o : tagged(panel, tag)) {
    // Counts objects without a sprite as well, so they use up a number. Objects "1", "2" and "10"
    // sort as "1", "10", "2"; with prefix "Habitat0", object "10" therefore reads "Habitat02".
    ++k;
    if (auto* sprite = o->getComponent<ui::UISprite>())
      sprite->spriteName = eng::Settings::getString(prefix + std::to_string(k));
  }
}

std::string FactPanel::creature() {
  return eng::Settings::getString("InsectName");
}

}  // namespace arbook
