#pragma once
// A diagnostic of touches on the insect display: whenever the first touch is in `touchPhase`, a ray
// from the touched point along the insect camera's view is cast and what it hits is logged.
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace arbook {

class TapPoint : public eng::Component {
 public:
  eng::TouchPhase touchPhase = eng::TouchPhase::Ended;
  eng::Ref<eng::Camera> insectCamera;

  void Start() override;
  void Update() override;
};

}  // namespace arbook

ARBOOK_ENUM(eng::TouchPhase, {"Began", eng::TouchPhase::Began}, {"Moved", eng::TouchPhase::Moved},
            {"Stationary", eng::TouchPhase::Stationary}, {"Ended", eng::TouchPhase::Ended},
            {"Canceled", eng::TouchPhase::Canceled})
