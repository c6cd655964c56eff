#include "explore/ScaleFiller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {
namespace {

// Critically damped approach to a target, the engine's usual smoothing of a value.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

}  // namespace

void ScaleFiller::Awake() {
  if (!filler) filler = getComponent<ui::UISprite>();
}

void ScaleFiller::OnScaleBack() {
  isArrived = false;
  transform().setLocalEulerAngles({0.0f, 0.0f, -0.099999987f});
  if (filler) filler->fillAmount = 0.01f;
}

void ScaleFiller::Update() {
  if (!isArrived) {
    OnScaleBack();
    return;
  }
  limit = maxValue != 0 ? grams / maxValue * 360.0f : 0.0f;
  float current = transform().localEulerAngles().z;
  float z = smoothDamp(current, 360.0f - limit, yVelocity, smoothTime, eng::Time::deltaTime());
  transform().setLocalEulerAngles({0.0f, 0.0f, z});
  value = transform().localEulerAngles().z;
  if (filler) filler->fillAmount = 1.0f - value / 360.0f;
}

REGISTER_COMPONENT(ScaleFiller, field("filler", &ScaleFiller::filler),
                   field("grams", &ScaleFiller::grams), field("maxValue", &ScaleFiller::maxValue),
                   field("smoothTime", &ScaleFiller::smoothTime),
                   field("yVelocity", &ScaleFiller::yVelocity), field("limit", &ScaleFiller::limit),
                   field("value", &ScaleFiller::value), field("isArrived", &ScaleFiller::isArrived),
                   handler("OnScale", &ScaleFiller::OnScale),
                   handler("OnScaleBack", &ScaleFiller::OnScaleBack))

}  // namespace arbook
