/*
 * Turns a weight into a needle angle and a matching sprite fill. Until OnScale() sets isArrived,
 * Update() puts the dial back to its start every frame; after that it damps the needle towards its
 * target.
 */
#include "explore/ScaleFiller.h"
#include "platform/animation/Smoothing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {
void ScaleFiller::Awake() {
  // A sprite assigned beforehand is kept; otherwise the one on this object is used, if there is
  // one.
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
  // 50 of 150 gives a limit of 120, so the needle heads for 240 and the fill ends at 1 - 240 /
  // 360, one third. A maxValue of 0 gives an empty dial instead of a division by zero.
  limit = maxValue != 0 ? grams / maxValue * 360.0f : 0.0f;
  float current = transform().localEulerAngles().z;
  float z = eng::smoothDamp(current, 360.0f - limit, yVelocity, smoothTime, eng::Time::deltaTime());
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
