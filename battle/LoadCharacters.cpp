/*
 * Builds the character carousel and keeps model, camera and stats panel in step with the centred
 * item. Awake fills the character list, OnEnable hooks the two scroll widgets, InitializeItem
 * writes a list index into an item, and CenterOn reads that index back to choose the model.
 * OnSelection then stores the parameters of the current character.
 */
#include "battle/LoadCharacters.h"

#include "app/shared/ConstantKey.h"
#include "battle/Character.h"
#include "battle/DisplayCharacter.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {

void LoadCharacters::Awake() {
  eng::Log::info("LoadCharacters LoadCharactersFromResources");
  characters.clear();
  for (const std::string& path : eng::currentResources().list(ConstantKey::R_CharacterPath)) {
    auto source = eng::Resources::load<eng::Template>(path);
    // A template that fails to load or instantiate is skipped before its carousel item is made, so
    // it takes up neither an item nor a list index.
    if (!source) continue;
    eng::ObjectRef model = eng::engine().instantiate(*source);
    if (!model) continue;
    if (charactersViewTemplate && scroll)
      eng::engine().instantiate(*charactersViewTemplate, &scroll->transform());
    auto* character = model->getComponent<Character>();
    // Added even when the model has no Character: the null entry holds its place, so later indices
    // still line up with the items. Code that reads the list tests for null.
    characters.emplace_back(character);
    eng::Transform& t = model->transform();
    // The parent comes first because the scale, rotation and position set below are local, and so
    // relative to modelContainer.
    t.setParent(modelContainer ? &modelContainer->transform() : nullptr, false);
    const float scale = character ? character->parameters().scaleModelFactor : 1.0f;
    t.setLocalScale(glm::vec3(scale));
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setLocalPosition(glm::vec3(0.0f));
    // Models start hidden; Start then shows the first one through showOnly.
    model->setActive(false);
  }
  // Kept as the fixed base for CenterOn. Adding the offset to the pivot's present position instead
  // would make it drift with each character centred.
  if (camPivot) camPivotStartPosition = camPivot->transform().position();
}

void LoadCharacters::Start() {
  if (!characters.empty()) showOnly(0);
}

void LoadCharacters::OnEnable() {
  if (ui::UIWrapContent* wrap = scroll.get())
    initialize_ =
        wrap->onInitializeItem.add([this](eng::ObjectRef item, int wrapIndex, int /*realIndex*/) {
          InitializeItem(item, wrapIndex);
        });
  if (ui::UICenterOnChild* centre = centerOnChild.get())
    centre_ = centre->onCenter.add([this](eng::ObjectRef item) { CenterOn(item); });
}

// Undoes OnEnable, so switching the screen off and on does not leave two callbacks on the same
// widget.
void LoadCharacters::OnDisable() {
  if (ui::UIWrapContent* wrap = scroll.get()) wrap->onInitializeItem.remove(initialize_);
  if (ui::UICenterOnChild* centre = centerOnChild.get()) centre->onCenter.remove(centre_);
  initialize_ = centre_ = 0;
}

void LoadCharacters::InitializeItem(eng::ObjectRef item, int wrapIndex) {
  if (!item || wrapIndex < 0 || wrapIndex >= static_cast<int>(characters.size())) return;
  Character* character = characters[static_cast<std::size_t>(wrapIndex)].get();
  auto* display = item->getComponent<DisplayCharacter>();
  if (!character || !display) return;
  const Parameters& p = character->parameters();
  display->SetCharacter(p.characterName, p.characterThumbPath, wrapIndex);
}

// Works through the Character reference, so a model without that component stays hidden. An index
// that matches no entry hides all the characters.
void LoadCharacters::showOnly(int index) {
  for (std::size_t i = 0; i < characters.size(); ++i)
    if (Character* c = characters[i].get())
      c->sceneObject().setActive(static_cast<int>(i) == index);
}

// An item without a DisplayCharacter, or with an index outside the list, leaves the current choice
// and the visible model as they were.
void LoadCharacters::CenterOn(eng::ObjectRef item) {
  auto* display = item ? item->getComponent<DisplayCharacter>() : nullptr;
  if (!display || display->index < 0 || display->index >= static_cast<int>(characters.size()))
    return;
  currentScrollItem = item;
  currentIndex = display->index;
  showOnly(currentIndex);
  Character* character = Current();
  if (!character) return;
  if (auto* rb = character->getComponent<eng::Rigidbody>(); rb && camPivot)
    camPivot->transform().setPosition(camPivotStartPosition + rb->centerOfMass());
  if (DisplayCharacterSpecs* specs = displayCharSpecs.get())
    specs->SetCharacterSpec(character->parameters());
}

// Null for an index outside the list, which covers an empty list, and for an entry without a
// Character, so callers must test the result.
Character* LoadCharacters::Current() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(characters.size())) return nullptr;
  return characters[static_cast<std::size_t>(currentIndex)].get();
}

// With no current character the stored choice is left unchanged.
void LoadCharacters::OnSelection() {
  if (Character* character = Current())
    OrbUtilities::OrbUtility::SetCharacterParameterIntoPP(character->parameters());
}

REGISTER_COMPONENT(LoadCharacters,
                   field("charactersViewTemplate", &LoadCharacters::charactersViewTemplate),
                   field("scroll", &LoadCharacters::scroll),
                   field("displayCharSpecs", &LoadCharacters::displayCharSpecs),
                   field("modelContainer", &LoadCharacters::modelContainer),
                   field("camPivot", &LoadCharacters::camPivot),
                   field("centerOnChild", &LoadCharacters::centerOnChild),
                   field("currentIndex", &LoadCharacters::currentIndex),
                   handler("OnSelection", &LoadCharacters::OnSelection))

}  // namespace arbook
