/*
 * Runs the flight both ways from one handler: FlyLand sets flying and isHeadingBack, and Update
 * moves the creature by them. The rise has no end of its own; riseStep keeps easing towards the
 * flying height until the next press. The way down ends itself in headHomeStep, which clears
 * isHeadingBack and only then restores the walking controller and model, so the flying model shows
 * until touchdown.
 */
#include "minigames/SetFly.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioLogic.h"
#include "minigames/CreatureTouch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace arbook {

void SetFly::Awake() {
  if (!character) character = eng::findWithTag("Player");
  if (!sphere)
    if (eng::ObjectRef touch = eng::findWithTag(kTouchColliderTag))
      sphere = touch->getComponent<eng::SphereCollider>();
  if (!character) return;
  if (!FlyController) FlyController = character->getComponent<eng::Animator>();
  originalPosition = character->transform().position();
}

// With Height 0.1, a scale of 1 gives about 0.27 and a scale of 2 about 0.74. Read anew on each
// rising step, so resizing in flight changes the goal.
float SetFly::flyingHeight() const {
  return character ? std::exp(character->transform().localScale().x) * Height : 0.0f;
}

void SetFly::FlyLand() {
  eng::Animator* animator = FlyController.get();
  // A press during the descent finds flying already false, so it takes off again from the current
  // height.
  if (flying) {
    isHeadingBack = true;
    flying = false;
    if (lifesizeTween) lifesizeTween->playReverse();
    if (animator) {
      animator->setBool("isFlying", false);
      AudioLogic::Stop("Fly", 0.8f);
    }
    if (sphere) sphere->setEnabled(true);
    return;
  }
  showModel(kFlyingModel, kWalkingModel);
  isHeadingBack = false;
  flying = true;
  if (lifesizeTween) lifesizeTween->playForward();
  if (animator) {
    // The controller goes in before the parameters, so that they are set on the flying state
    // machine.
    if (flyingController) animator->setController(flyingController);
    animator->setBool("isFlying", true);
    AudioLogic::Play("Fly", 0.2f, true);
    animator->setFloat("Distance", 1);
  }
}

void SetFly::Update() {
  if (!character) return;
  eng::Transform& body = character->transform();
  // Share of the remaining way covered this frame, at most 1 so that a long frame cannot
  // overshoot.
  float fraction = std::clamp(eng::Time::deltaTime() * speed, 0.0f, 1.0f);
  if (flying) riseStep(body, fraction);
  if (isHeadingBack) headHomeStep(body, fraction);
}

void SetFly::riseStep(eng::Transform& body, float fraction) {
  glm::vec3 at = body.localPosition();
  body.setLocalPosition(glm::mix(at, glm::vec3(at.x, flyingHeight(), at.z), fraction));
}

void SetFly::headHomeStep(eng::Transform& body, float fraction) {
  if (eng::Animator* animator = FlyController.get())
    animator->setFloat("Distance", body.localPosition().y);
  glm::vec3 home = originalPosition - body.localPosition();
  // Dropping the height keeps the creature upright: it turns only about the vertical axis.
  home.y = 0;
  // Right above or at home there is no direction to face, and normalizing a zero vector would give
  // NaN.
  if (glm::length(home) > 1e-6f) {
    glm::quat facing = glm::quatLookAtLH(glm::normalize(home), glm::vec3(0, 1, 0));
    body.setLocalRotation(glm::slerp(body.localRotation(), facing, fraction));
  }
  body.setLocalPosition(glm::mix(body.localPosition(), originalPosition, fraction));
  // Easing nears its goal without quite reaching it, so a small height counts as landed. From 0.27
  // to a home at height 0, with a fraction of 0.02, that takes about 144 frames.
  if (body.localPosition().y >= kLandedHeight) return;
  isHeadingBack = false;
  if (eng::Animator* animator = FlyController.get())
    if (walkingController) animator->setController(walkingController);
  showModel(kWalkingModel, kFlyingModel);
}

// The model shown goes to the drawn layer, the other to the hidden one, each with its subtree.
void SetFly::showModel(int shown, int hidden) {
  if (!character) return;
  eng::Transform& body = character->transform();
  // A creature with too few children is left as it is instead of being indexed out of range.
  if (shown < body.childCount()) body.child(shown).sceneObject().setLayerRecursively(kShownLayer);
  if (hidden < body.childCount())
    body.child(hidden).sceneObject().setLayerRecursively(kHiddenLayer);
}

REGISTER_COMPONENT(SetFly, field("flying", &SetFly::flying),
                   field("isHeadingBack", &SetFly::isHeadingBack),
                   field("character", &SetFly::character), field("sphere", &SetFly::sphere),
                   field("FlyController", &SetFly::FlyController), field("Height", &SetFly::Height),
                   field("speed", &SetFly::speed), field("lifesizeTween", &SetFly::lifesizeTween),
                   field("originalPosition", &SetFly::originalPosition),
                   field("walkingController", &SetFly::walkingController),
                   field("flyingController", &SetFly::flyingController),
                   handler("FlyLand", &SetFly::FlyLand))

}  // namespace arbook
