/*
 * Carries out a creature selection in a fixed order: title, pending record, hexagonal buttons,
 * panels, settings, round buttons, circles. OnSelection copies its arguments into pending_ and
 * OnSetInsect writes that record out, so OnSetInsect called by itself repeats the last selection.
 * The scene objects come from collect(), which searches by tag once and leaves it to each use to
 * check for a missing object.
 */
#include "explore/InsectSelectionController.h"

#include "explore/ExploreButtons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UISprite.h"

namespace arbook {
namespace {

using eng::Settings;

// Appends the axis letter to the prefix, giving keys such as "locationPositionX", the form
// LocationController reads back.
void storeVector(const std::string& prefix, glm::vec3 v) {
  Settings::setFloat(prefix + "X", v.x);
  Settings::setFloat(prefix + "Y", v.y);
  Settings::setFloat(prefix + "Z", v.z);
}

}  // namespace

// The circles are switched on and off, so they are collected once, while all of them are active:
// when the scene is fully awake.
void InsectSelectionController::Start() {
  collect();
}

void InsectSelectionController::collect() {
  // Both Start and OnSelection come through here, so whichever runs first does the search.
  if (collected_) return;
  // Set before the searches, so a tag that finds nothing is not tried again.
  collected_ = true;
  circles_ = eng::findAllWithTag("Circles");
  title_ = eng::findWithTag("Title");
  panels_ = eng::findWithTag("Panels");
}

void InsectSelectionController::OnSelection(std::string name, std::string propName, float weight,
                                            float propWeight, float comparisonWeight,
                                            glm::vec3 locationPosition, glm::vec3 locationScale,
                                            glm::vec3 habitatPosition, glm::vec3 habitatRotation) {
  collect();
  if (eng::SceneObject* title = title_.get()) {
    if (auto* sprite = title->getComponent<ui::UISprite>()) sprite->spriteName = name + "Title";
    if (auto* fade = title->getComponent<ui::TweenAlpha>()) {
      // The delay goes first: a reset run counts its delay from the reset, and the title must
      // not keep the second the opening view gave it.
      fade->setDelay(0);
      fade->resetToBeginning();
      fade->playForward();
    }
  }
  pending_ = {name,          propName,         weight,
              propWeight,    comparisonWeight, locationPosition,
              locationScale, habitatPosition,  habitatRotation};

  for (ui::UIButton* button : ExploreButtons::hexagonal()) {
    button->setIsEnabled(false);
    if (auto* tween = button->sceneObject().getComponent<ui::Tween>()) tween->playReverse();
  }
  if (eng::SceneObject* panels = panels_.get())
    for (ui::Tween* tween : ui::Tween::below(*panels)) tween->playReverse();
  // Stored once per selection, whatever the panels hold.
  OnSetInsect();

  // An empty colour list falls back to white.
  eng::Color color = currentColor.empty() ? eng::Color(1.0f) : currentColor[0];
  for (ui::UIButton* button : ExploreButtons::round()) ExploreButtons::set(*button, true, color);

  // Exact names decide: selecting "Hornet" activates "HornetCircle" and switches off the other
  // circles, or all of them if none matches.
  for (const eng::ObjectRef& circle : circles_)
    if (circle) circle->setActive(circle->name() == name + "Circle");
}

// Keys and field names differ in places: comparisonWeight becomes "MaxValue", and the name is
// stored a second time as "LocationName", from which the map builds its sprite names.
void InsectSelectionController::OnSetInsect() {
  Settings::setString("InsectName", pending_.name);
  Settings::setString("PropName", pending_.propName);
  Settings::setString("LocationName", pending_.name);
  Settings::setFloat("MaxValue", pending_.comparisonWeight);
  Settings::setFloat("InsectWeight", pending_.weight);
  Settings::setFloat("PropWeight", pending_.propWeight);
  storeVector("locationPosition", pending_.locationPosition);
  storeVector("locationScale", pending_.locationScale);
  storeVector("habitatPosition", pending_.habitatPosition);
  storeVector("habitatRotation", pending_.habitatRotation);
}

REGISTER_COMPONENT(InsectSelectionController,
                   field("currentColor", &InsectSelectionController::currentColor),
                   handler("OnSelection", &InsectSelectionController::OnSelection),
                   handler("OnSetInsect", &InsectSelectionController::OnSetInsect))

}  // namespace arbook
