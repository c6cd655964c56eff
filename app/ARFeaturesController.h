#pragma once
// The feature buttons a creature scene offers, by the scene's name (first match wins):
//   contains "Ant": fly only; "StickInsect": play and battle; "Centipede" or "Hornet": play and
//   VR; any other: play only.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class ARFeaturesController : public eng::Component {
 public:
  eng::ObjectRef PlayButton;
  eng::ObjectRef FlyButton;
  eng::ObjectRef BattleButton;
  eng::ObjectRef VRButton;
  std::string sceneName;

  struct Features {
    bool play = true;
    bool battle = false;
    bool vr = false;
    bool fly = false;
    bool operator==(const Features&) const = default;
  };
  static Features featuresOf(std::string_view scene);

  void Awake() override;
};

}  // namespace arbook
