/*
 * Toggles a model between two scales. OnSize flips `isZoom`, plays the sound and retunes the walk
 * at once, while Update moves the scale towards the chosen end over the following frames. Walk
 * values and scale are thus out of step for a while after each toggle. The buttons follow the
 * direction of the change, and the "is big" sound follows the height actually reached.
 */
#include "minigames/lifeSizeController.h"

#include "minigames/VectorSlerp.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void lifeSizeController::Awake() {
  if (!robotWalk && robotController) robotWalk = robotController->getComponent<walkController>();
}

void lifeSizeController::OnSize() {
  if (isZoom) {
    play(mainSound.get(), kShrink);
    isZoom = false;
    smallSettings();
  } else {
    play(mainSound.get(), kGrow);
    isZoom = true;
    bigSettings();
  }
}

void lifeSizeController::smallSettings() {
  applyWalk(1);
}

void lifeSizeController::bigSettings() {
  // The big scale's x is the factor for the walk: with `plus.x` at 10, a walk speed of 40 becomes
  // 400.
  applyWalk(plus.x);
}

// The walk settings of the small model, each times the factor; the vertical speed as it is.
void lifeSizeController::applyWalk(float factor) {
  walkController* walk = robotWalk.get();
  if (!walk) return;
  // The products start from this component's own fields, not from the walk's current values, so
  // repeated toggles don't build up.
  walk->speed = walkSpeed * factor;
  walk->gravity = gravity * factor;
  walk->smoothSpeed = smoothSpeed * factor;
  walk->smoothDirection = smoothDirection * factor;
  walk->verticalSpeed = verticalSpeed;
  walk->speedTrigger = speedTrigger * factor;
  walk->speedDivision = speedDivision * factor;
}

void lifeSizeController::Update() {
  if (!currentObject) return;
  eng::Transform& model = currentObject->transform();
  // A share of the remaining way, not a fixed step, so the change slows as it nears its end. From
  // scale 1 to 11 with a fraction of 0.02, the first frame reaches 1.2 and the next 1.396. A
  // fraction above 1 is clamped in slerpVector and lands on the end.
  float fraction = eng::Time::deltaTime() * speed;
  glm::vec3 scale = model.localScale();
  // Only x decides whether the model still has to move, so `plus` and `minus` need x values that
  // tell them apart. Once x has reached its end, neither branch runs and the buttons are left
  // alone.
  if (isZoom && scale.x < plus.x) {
    model.setLocalScale(slerpVector(scale, plus, fraction));
    showButtons(false);
  } else if (!isZoom && scale.x > minus.x) {
    model.setLocalScale(slerpVector(scale, minus, fraction));
    showButtons(true);
  }
  bool big = model.localScale().y > kBigHeight;
  // The sound needs the step from not big to big, so it plays once per crossing; shrinking below
  // the height arms it again.
  if (big && !isBig) play(pandaIsBig.get(), kIsBig);
  isBig = big;
}

void lifeSizeController::play(eng::AudioSource* source, GrowClip clip) {
  // A missing source or a list too short for the clip's index means silence, not an error; the
  // index follows the order of GrowClip.
  if (!source || static_cast<std::size_t>(clip) >= growSound.size()) return;
  source->setClip(growSound[clip]);
  source->play();
}

void lifeSizeController::showButtons(bool plusShown) {
  if (plusButton) plusButton->setActive(plusShown);
  if (minusButton) minusButton->setActive(!plusShown);
}

REGISTER_COMPONENT(lifeSizeController, field("isZoom", &lifeSizeController::isZoom),
                   field("plus", &lifeSizeController::plus),
                   field("minus", &lifeSizeController::minus),
                   field("speed", &lifeSizeController::speed),
                   field("plusButton", &lifeSizeController::plusButton),
                   field("minusButton", &lifeSizeController::minusButton),
                   field("currentObject", &lifeSizeController::currentObject),
                   field("mainSound", &lifeSizeController::mainSound),
                   field("pandaIsBig", &lifeSizeController::pandaIsBig),
                   field("growSound", &lifeSizeController::growSound),
                   field("isBig", &lifeSizeController::isBig),
                   field("walkSpeed", &lifeSizeController::walkSpeed),
                   field("gravity", &lifeSizeController::gravity),
                   field("smoothSpeed", &lifeSizeController::smoothSpeed),
                   field("smoothDirection", &lifeSizeController::smoothDirection),
                   field("verticalSpeed", &lifeSizeController::verticalSpeed),
                   field("speedTrigger", &lifeSizeController::speedTrigger),
                   field("speedDivision", &lifeSizeController::speedDivision),
                   field("robotController", &lifeSizeController::robotController),
                   field("robotWalk", &lifeSizeController::robotWalk),
                   handler("OnSize", &lifeSizeController::OnSize),
                   handler("smallSettings", &lifeSizeController::smallSettings),
                   handler("bigSettings", &lifeSizeController::bigSettings))

}  // namespace arbook
