/*
 * Moves a character controller from joystick input, one step per frame. Update picks the clip from
 * the speed reached so far, steers, applies gravity, moves, turns the model and steers again with
 * the ground contact the move reported. moveDirection and moveSpeed carry the smoothed motion
 * between frames. A named animation can take over through OnPlayAnimation: its routine clears
 * isWalking, which halts Update until the routine sets it again.
 */
#include "minigames/walkController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace arbook {
namespace {

// Share of the remaining gap to close this frame: rate 10 at 0.02 s gives 0.2. The clamp makes a
// long frame land on the goal instead of overshooting it.
float fractionOf(float rate, float dt) {
  return std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace

void walkController::Awake() {
  moveDirection = transform().forward();
  if (!controller) controller = getComponent<eng::CharacterController>();
  // Only unset references are filled in. Robot must be found first, because the animation is then
  // looked up on it.
  if (!Robot && transform().childCount() > 0) Robot = transform().child(0).sceneObject();
  if (!robotAnimation && Robot) robotAnimation = Robot->getComponent<eng::LegacyAnimation>();
}

// The scene's joystick, once the whole scene is active.
void walkController::Start() {
  if (!leftJoystick) leftJoystick = eng::findObjectOfType<ui::UIJoystick>();
}

void walkController::Update() {
  // Skipping the whole update also stops gravity and the walk and idle fades, so they don't
  // override a clip started by playAnimation.
  if (!isWalking || !controller) return;
  float dt = eng::Time::deltaTime();
  glm::vec3 v = controller->velocity();
  horizontalSpeed = glm::length(glm::vec3(v.x, 0, v.z));
  currentSpeed = moveSpeed;
  animate();
  steer(dt);
  // Zeroed before gravity is added, so a grounded frame still pushes down a little: gravity 20 at
  // 0.02 s gives -0.4, a step of -0.008. That keeps the controller touching the ground and
  // reporting Below.
  if (grounded) verticalSpeed = 0;
  verticalSpeed -= gravity * dt;
  glm::vec3 motion = (moveDirection * moveSpeed + glm::vec3(0, verticalSpeed, 0)) * dt;
  grounded = hasFlag(controller->move(motion), eng::CollisionFlags::Below);
  glm::vec3 facing(moveDirection.x, 0, moveDirection.z);
  // A direction with no horizontal part can't be normalised, so the old rotation stays.
  if (glm::length(facing) > 1e-6f)
    transform().setRotation(glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0, 1, 0)));
  // A second blend in the same frame, now with the fresh ground contact. On the ground, rate 10 at
  // 0.02 s closes 0.2 of the gap per pass, 0.36 over both; tuning the smoothing rates has to allow
  // for this.
  steer(dt);
  if (grounded) verticalSpeed = 0;
}

void walkController::animate() {
  eng::LegacyAnimation* clips = robotAnimation.get();
  if (moveSpeed > speedTrigger) {
    if (clips)
      if (eng::LegacyAnimationState* walk = clips->state("walk")) {
        walk->wrapMode = eng::WrapMode::Loop;
        // The pace follows the controller's measured velocity, not the wanted speed, so walking
        // against a wall slows the clip. At 3 units per second and a division of 1.5 it plays at
        // speed 2.
        walk->speed = horizontalSpeed / speedDivision;
        clips->crossFade("walk", 0.5f);
      }
    // The flag admits one footstep at a time; footstep() clears it and sets it again when the
    // sound is over.
    if (isWalkAudioPlaying && walkSound) {
      walkSound->setVolume(currentSpeed / 40);
      startRoutine(footstep());
    }
  } else if (clips) {
    if (eng::LegacyAnimationState* idle = clips->state("idle")) {
      idle->wrapMode = eng::WrapMode::Loop;
      clips->crossFade("idle", 1.4f);
    }
  }
}

// The joystick's direction is taken relative to the camera's view of the ground.
void walkController::steer(float dt) {
  glm::vec2 stick = leftJoystick ? leftJoystick->position() : glm::vec2(0.0f);
  glm::vec3 f(0, 0, 1);
  if (eng::Camera* camera = eng::Camera::main()) f = camera->transform().forward();
  f.y = 0;
  // A camera looking straight down has no ground direction; world z stands in for it.
  f = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0, 0, 1);
  // The right-hand side of f on the ground: f = (0, 0, 1) gives (1, 0, 0), so pushing the stick
  // right moves along +x.
  glm::vec3 r(f.z, 0, -f.x);
  glm::vec3 target = stick.x * r + stick.y * f;
  float amount = glm::length(target);
  // With the stick at rest the direction is kept, and only the speed fades towards 0.
  if (amount > 0) {
    glm::vec3 turned = glm::mix(moveDirection, target, fractionOf(smoothDirection, dt));
    // Turning right round passes through no direction at all: take the new one then.
    moveDirection = glm::length(turned) > 1e-6f ? glm::normalize(turned) : target / amount;
  }
  // In the air the speed changes at half the rate.
  float rate = grounded ? smoothSpeed : smoothSpeed * 0.5f;
  moveSpeed = glm::mix(moveSpeed, amount * speed, fractionOf(rate, dt));
}

eng::Routine walkController::footstep() {
  eng::AudioSource* step = walkSound.get();
  step->play();
  isWalkAudioPlaying = false;
  co_await eng::waitSeconds(step->clipLength() + walkAudioSynch);
  // The reference is tested again because the source may have gone during the wait.
  if (walkSound) walkSound->stop();
  isWalkAudioPlaying = true;
}

void walkController::OnPlayAnimation(std::string animation) {
  startRoutine(playAnimation(std::move(animation)));
}

// The name is taken by value so that it lives in the coroutine across the waits; a reference could
// dangle.
eng::Routine walkController::playAnimation(std::string animation) {
  isWalking = false;
  if (genericRoboticSound) genericRoboticSound->play();
  if (robotAnimation)
    if (eng::LegacyAnimationState* clip = robotAnimation->state(animation)) {
      clip->speed = 0.5f;
      robotAnimation->crossFade(animation, 0.5f);
    }
  // "hero" runs forward for 1.5 s and is then played backwards. Other names hold walking off for
  // as many seconds as the name has characters, so "wave" waits 4 s.
  if (animation == "hero") {
    co_await eng::waitSeconds(1.5);
    if (robotAnimation)
      if (eng::LegacyAnimationState* clip = robotAnimation->state(animation)) {
        clip->speed = -0.5f;
        robotAnimation->play(animation);
      }
  } else {
    co_await eng::waitSeconds(static_cast<double>(animation.size()));
  }
  if (genericRoboticSound) genericRoboticSound->play();
  isWalking = true;
}

REGISTER_COMPONENT(walkController, field("speed", &walkController::speed),
                   field("gravity", &walkController::gravity),
                   field("smoothSpeed", &walkController::smoothSpeed),
                   field("smoothDirection", &walkController::smoothDirection),
                   field("speedTrigger", &walkController::speedTrigger),
                   field("speedDivision", &walkController::speedDivision),
                   field("moveDirection", &walkController::moveDirection),
                   field("moveSpeed", &walkController::moveSpeed),
                   field("verticalSpeed", &walkController::verticalSpeed),
                   field("horizontalSpeed", &walkController::horizontalSpeed),
                   field("currentSpeed", &walkController::currentSpeed),
                   field("grounded", &walkController::grounded),
                   field("isWalking", &walkController::isWalking),
                   field("isWalkAudioPlaying", &walkController::isWalkAudioPlaying),
                   field("walkAudioSynch", &walkController::walkAudioSynch),
                   field("leftJoystick", &walkController::leftJoystick),
                   field("controller", &walkController::controller),
                   field("Robot", &walkController::Robot),
                   field("robotAnimation", &walkController::robotAnimation),
                   field("walkSound", &walkController::walkSound),
                   field("genericRoboticSound", &walkController::genericRoboticSound),
                   handler("OnPlayAnimation", &walkController::OnPlayAnimation))

}  // namespace arbook
