/*
 * Resolves an atlas in two steps, both in Awake: a template is loaded and its description searched
 * for an atlas path, then that path is loaded and set as the replacement. A missing template or
 * path ends the work with an error and leaves the reference atlas untouched.
 */
#include "app/LoadAtlas.h"

#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

namespace arbook {

namespace {

// The atlasPath of the first UIAtlas in an object description (the object, then its children).
std::optional<std::string> atlasPathIn(const eng::Json& description) {
  // An object's own components are checked before its children, so the atlas nearest the root on a
  // branch is found first.
  if (auto list = description.find("components"); list != description.end() && list->is_array())
    for (const eng::Json& component : *list)
      if (component.value("class", "") == "UIAtlas") {
        const eng::Json fields = component.value("fields", eng::Json::object());
        // A UIAtlas without a path yields "", which still ends the search; Awake treats it like no
        // atlas.
        return fields.value("atlasPath", "");
      }
  if (auto children = description.find("children");
      children != description.end() && children->is_array())
    for (const eng::Json& child : *children)
      if (auto found = atlasPathIn(child)) return found;
  return std::nullopt;
}

}  // namespace

void LoadAtlas::Awake() {
  const std::string templatePath = loadHD ? hdAtlas : sdAtlas;
  auto source = eng::Resources::load<eng::Template>(templatePath);
  if (!source) {
    eng::Log::error("LoadAtlas: no atlas template \"" + templatePath + "\"");
    return;
  }
  const std::optional<std::string> atlasPath = atlasPathIn(source->description());
  if (!atlasPath || atlasPath->empty()) {
    eng::Log::error("LoadAtlas: the template \"" + templatePath + "\" holds no atlas");
    return;
  }
  auto atlas = eng::Resources::load<ui::SpriteAtlas>(*atlasPath);
  // This test must precede the move below, which leaves atlas null.
  if (!atlas) eng::Log::error("LoadAtlas: no atlas \"" + *atlasPath + "\"");
  if (ui::UIAtlas* reference = referenceAtlas.get()) reference->setReplacement(std::move(atlas));
}

REGISTER_COMPONENT(LoadAtlas, field("referenceAtlas", &LoadAtlas::referenceAtlas),
                   field("sdAtlas", &LoadAtlas::sdAtlas), field("hdAtlas", &LoadAtlas::hdAtlas),
                   field("loadHD", &LoadAtlas::loadHD));

}  // namespace arbook
