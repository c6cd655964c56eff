/*
 * Fills the weight panel from stored settings and starts its tweens. OnWeight prepares the first
 * two dials, names the sprites and hooks the position tweens; when those finish, their messages
 * come back to StartPropScale or StartIconScale, which turn the matching dial. Dial 0 belongs to
 * the creature and dial 1 to the prop throughout.
 */
#include "explore/weightController.h"

#include <algorithm>

#include "explore/FactPanel.h"
#include "explore/ScaleFiller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

namespace arbook {
namespace {

using eng::Settings;

// The objects' names decide which dial is the creature's, so renaming one can swap the two. The
// stable sort keeps equal names in the order they were found.
std::vector<ScaleFiller*> dials() {
  std::vector<ScaleFiller*> all = eng::findObjectsOfType<ScaleFiller>(true);
  std::stable_sort(all.begin(), all.end(), [](ScaleFiller* a, ScaleFiller* b) {
    return a->sceneObject().name() < b->sceneObject().name();
  });
  return all;
}

}  // namespace

// Searches the scene again at each call and gives null when there are too few dials, so a late
// tween message does no harm.
ScaleFiller* weightController::dial(std::size_t index) const {
  std::vector<ScaleFiller*> all = dials();
  return index < all.size() ? all[index] : nullptr;
}

void weightController::OnWeight() {
  float maxValue = Settings::getFloat("MaxValue");
  // The order must match the dial indices: creature first, prop second.
  const float grams[] = {Settings::getFloat("InsectWeight"), Settings::getFloat("PropWeight")};
  std::vector<ScaleFiller*> all = dials();
  for (std::size_t i = 0; i < all.size() && i < 2; ++i) {
    all[i]->maxValue = maxValue;
    all[i]->grams = grams[i];
    all[i]->OnScaleBack();
  }

  std::string creature = FactPanel::creature();
  std::string prop = Settings::getString("PropName");
  FactPanel::setSprites(sceneObject(), "icon", creature + "Icon");
  FactPanel::setSprites(sceneObject(), "prop", prop);
  std::vector<eng::SceneObject*> labels;
  for (ui::UISprite* s : sceneObject().getComponentsInChildren<ui::UISprite>(true))
    if (s->sceneObject().name() == "weightSprite") labels.push_back(&s->sceneObject());
  FactPanel::sortByName(labels);
  // Here the prop comes first, the reverse of the dials. A creature named "Beetle" gets the sprite
  // "BeetleWeight".
  const std::string labelNames[] = {prop + "Weight", creature + "Weight"};
  for (std::size_t i = 0; i < labels.size() && i < 2; ++i)
    labels[i]->getComponent<ui::UISprite>()->spriteName = labelNames[i];

  // The receiver and message are set before playForward, so they are in place when the tween ends.
  // Tweens with other tags play without reporting back.
  for (ui::TweenPosition* move : ui::Tween::below<ui::TweenPosition>(sceneObject())) {
    if (move->sceneObject().tag() == "prop") {
      move->eventReceiver = sceneObject();
      move->callWhenFinished = "StartPropScale";
    } else if (move->sceneObject().tag() == "icon") {
      move->eventReceiver = sceneObject();
      move->callWhenFinished = "StartIconScale";
    }
    move->playForward();
  }
  FactPanel::playAll<ui::TweenAlpha>(sceneObject());
  FactPanel::playAll<ui::TweenScale>(sceneObject());
}

void weightController::StartPropScale() {
  if (ScaleFiller* d = dial(1)) d->OnScale();
}

void weightController::StartIconScale() {
  if (ScaleFiller* d = dial(0)) d->OnScale();
}

// The two Start names must equal the callWhenFinished strings set in OnWeight, or the dials would
// not turn.
REGISTER_COMPONENT(weightController, handler("OnWeight", &weightController::OnWeight),
                   handler("StartPropScale", &weightController::StartPropScale),
                   handler("StartIconScale", &weightController::StartIconScale))

}  // namespace arbook
