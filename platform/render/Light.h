#pragma once
// A light for the drawing backend: directional (only its rotation counts), point (position and
// range) or spot (a cone of spotAngle degrees along its forward axis).
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // world units (point and spot)
  float spotAngle = 30.0f;  // full cone angle in degrees (spot)
  LightShadows shadows = LightShadows::None;
};

}  // namespace eng

ARBOOK_ENUM(eng::LightType, {"Directional", eng::LightType::Directional},
            {"Point", eng::LightType::Point}, {"Spot", eng::LightType::Spot})
ARBOOK_ENUM(eng::LightShadows, {"None", eng::LightShadows::None}, {"Hard", eng::LightShadows::Hard},
            {"Soft", eng::LightShadows::Soft})
