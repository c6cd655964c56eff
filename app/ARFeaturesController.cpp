/*
 * Shows or hides the four feature buttons once, when the component wakes: the active scene's name
 * goes through featuresOf(), and the resulting flags are applied to the buttons.
 */
#include "app/ARFeaturesController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

// The search is case-sensitive and the order decides: "Mantis" holds only a lower-case "ant", so
// it falls through to play only, while "Ant_IAM" gets fly. Flags not named in a return keep their
// defaults, which is why play has to be switched off explicitly for "Ant".
ARFeaturesController::Features ARFeaturesController::featuresOf(std::string_view scene) {
  if (scene.find("Ant") != std::string_view::npos) return {.play = false, .fly = true};
  if (scene.find("StickInsect") != std::string_view::npos) return {.battle = true};
  if (scene.find("Centipede") != std::string_view::npos) return {.vr = true};
  if (scene.find("Hornet") != std::string_view::npos) return {.vr = true};
  return {};
}

void ARFeaturesController::Awake() {
  sceneName = eng::engine().activeSceneName();
  const Features f = featuresOf(sceneName);
  const std::pair<const eng::ObjectRef&, bool> buttons[] = {
      {PlayButton, f.play}, {BattleButton, f.battle}, {VRButton, f.vr}, {FlyButton, f.fly}};
  // A button reference that leads to no object is skipped, so a scene may leave out buttons.
  for (const auto& [button, shown] : buttons)
    if (eng::SceneObject* o = button.get()) o->setActive(shown);
}

REGISTER_COMPONENT(ARFeaturesController, field("PlayButton", &ARFeaturesController::PlayButton),
                   field("FlyButton", &ARFeaturesController::FlyButton),
                   field("BattleButton", &ARFeaturesController::BattleButton),
                   field("VRButton", &ARFeaturesController::VRButton),
                   field("sceneName", &ARFeaturesController::sceneName));

}  // namespace arbook
