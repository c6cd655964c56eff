#pragma once
// Lookups shared by the fact panels: sprites and tweens below a panel, found by tag and ordered
// by object name with the ordinary text comparison ("10" before "2").
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/UISprite.h"

namespace arbook {

struct FactPanel {
  // Objects below the panel (inactive ones included) with that tag, by name.
  static std::vector<eng::SceneObject*> tagged(eng::SceneObject& panel, std::string_view tag);
  // Sets the sprite name of every sprite on an object so tagged.
  static void setSprites(eng::SceneObject& panel, std::string_view tag, const std::string& name);
  // Plays forward every tween of kind T below the panel.
  template <class T>
  static void playAll(eng::SceneObject& panel);
  // Sorts objects by name, keeping hierarchy order among equal names.
  static void sortByName(std::vector<eng::SceneObject*>& objects);
  // Sprite k (1-based) of the tagged list gets the stored text under prefix + k.
  static void setSpritesFromKeys(eng::SceneObject& panel, std::string_view tag,
                                 const std::string& prefix);
  static std::string creature();  // the stored "InsectName"
};

}  // namespace arbook

#include "platform/ui/Tween.h"

template <class T>
void arbook::FactPanel::playAll(eng::SceneObject& panel) {
  for (T* tween : ui::Tween::below<T>(panel)) tween->playForward();
}
