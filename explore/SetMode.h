#pragma once
// A round mode button of the explore view: applies its explore mode to the display camera.
#include <string>

#include "explore/ZoomPitch.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

class SetMode : public eng::Component {
 public:
  enum class SelectMode { Normal = 0, Points = 1, Zoom = 2, Earth = 3, Quiz = 4 };
  static std::string modeName(SelectMode mode);

  SelectMode selectMode = SelectMode::Normal;

  void Awake() override;
  void SwitchtMode();

 private:
  eng::Ref<ZoomPitch> zoomPitch_;
};

}  // namespace arbook

ARBOOK_ENUM(arbook::SetMode::SelectMode, {"Normal", arbook::SetMode::SelectMode::Normal},
            {"Points", arbook::SetMode::SelectMode::Points},
            {"Zoom", arbook::SetMode::SelectMode::Zoom},
            {"Earth", arbook::SetMode::SelectMode::Earth},
            {"Quiz", arbook::SetMode::SelectMode::Quiz})
