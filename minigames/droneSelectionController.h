#pragma once
// The drone choice: the chosen drone's number is stored under "drone" and the game scene loads;
// the menu's other ways out fade the scene out first and then load theirs.
#include <string>

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

inline constexpr const char* kDronesGameScene = "dronesGame";

class droneSelectionController : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> flare;
  eng::Ref<ui::TweenAlpha> fader;  // the alpha tween on the object tagged "fader"
  std::string sceneToLoad;
  std::string activityText;

  void OnDroneSelection(std::string currentDrone);
  void OnLoad(std::string value);
  void OnLoadBack(std::string value);
  void OnFade();
  void OnLoadScene();

  void Start() override;
};

}  // namespace arbook
