/*
 * Turns key or joystick input into two animator parameters each frame. Update picks the input,
 * Handle converts it to a speed of 0 to 1 and a signed turn of -1 to 1, and LocomotionDriver
 * writes the scaled results with damping. The character's transform is only read here.
 */
#include "minigames/LocomotionPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace arbook {
namespace {

// The "Horizontal" and "Vertical" axes: the arrow keys, -1, 0 or 1 each.
float axis(eng::KeyCode negative, eng::KeyCode positive) {
  // Holding both keys cancels out to 0.
  return (eng::Input::getKey(positive) ? 1.0f : 0.0f) -
         (eng::Input::getKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

void LocomotionDriver::drive(eng::Animator& animator, float speed, float direction,
                             float dt) const {
  animator.setFloat(speedParameter, speed, speedDampTime, dt);
  animator.setFloat(directionParameter, direction, directionDampTime, dt);
}

void LocomotionPlayer::Awake() {
  if (!animator) animator = getComponent<eng::Animator>();
}

// The scene's joystick, once the whole scene is active.
void LocomotionPlayer::Start() {
  if (!joystick) joystick = eng::findObjectOfType<ui::UIJoystick>();
}

void LocomotionPlayer::Update() {
  eng::Camera* camera = eng::Camera::main();
  if (!animator || !camera) return;
  float h = axis(eng::KeyCode::LeftArrow, eng::KeyCode::RightArrow);
  float v = axis(eng::KeyCode::DownArrow, eng::KeyCode::UpArrow);
  // Keys take precedence; the joystick counts only while both axes are 0.
  if (h == 0 && v == 0 && joystick) {
    h = joystick->x();
    v = joystick->y();
  }
  Handle(transform(), camera->transform(), speed, direction, h, v);
  locomotion.drive(*animator, speed * 6, direction * 180, eng::Time::deltaTime());
}

void LocomotionPlayer::Handle(const eng::Transform& root, const eng::Transform& camera,
                              float& speedOut, float& directionOut, float horizontal,
                              float vertical) const {
  glm::vec3 look = camera.forward();
  look.y = 0;
  glm::quat toCamera(1, 0, 0, 0);
  // A camera looking straight up or down has no horizontal direction to normalize. The identity
  // rotation then stays, and the input is taken along the world axes.
  if (glm::length(look) > 1e-6f)
    toCamera = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
  glm::vec3 move = toCamera * glm::vec3(horizontal, 0, vertical);
  // Two arrow keys together have a length of about 1.41, which is cut to 1 so that diagonals are
  // no faster.
  speedOut = std::clamp(glm::length(glm::vec2(horizontal, vertical)), 0.0f, 1.0f);
  directionOut = 0;
  // Leaves the turn at 0 and keeps a zero vector from being normalized below.
  if (speedOut <= 0.01f) return;
  glm::vec3 forward = root.forward();
  float cosine = glm::dot(glm::normalize(forward), glm::normalize(move));
  // Rounding can push the cosine slightly past 1, where acos would give NaN.
  float degrees = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * eng::kRad2Deg;
  // The sign comes from the cross product's y: facing +z and moving to +x gives 90 / 180 = 0.5,
  // moving to -x gives -0.5.
  directionOut = degrees / 180 * (glm::cross(forward, move).y < 0 ? -1.0f : 1.0f);
}

REGISTER_COMPONENT(LocomotionPlayer, field("animator", &LocomotionPlayer::animator),
                   field("speed", &LocomotionPlayer::speed),
                   field("direction", &LocomotionPlayer::direction),
                   field("joystick", &LocomotionPlayer::joystick))

}  // namespace arbook
