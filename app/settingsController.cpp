/*
 * Fills its references and the scene's own name in Awake and its stored words in Start, then waits
 * for its handlers to be called. The direct handlers load a scene themselves, while the OnFade
 * ones play the fader in reverse and pass on the name of a direct handler, which then does the
 * load. Home and reset go through loadScene, the back handlers through loadSceneAsync.
 */
#include "app/settingsController.h"

#include "app/shared/ConstantKey.h"
#include "app/shared/SceneFader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "snapshots/Snapshot.h"

namespace arbook {

// Replaces whatever the scene data put in these four fields. Taking the active scene's name here
// is what lets OnReset reload the scene the panel stands in.
void settingsController::Awake() {
  fader = alphaTweenTagged("fader");
  sceneToReset = eng::engine().activeSceneName();
  UICamera_ = eng::onTagged<eng::Camera>("GUICamera");
  myImage = eng::findTagged("snapshot");
}

// Pairs a settings key with the member it fills, so another stored word needs one more row here.
// An absent key leaves "" in its member.
void settingsController::Start() {
  for (auto [key, slot] : {std::pair{"dismiss", &dismiss},
                           {"error", &error},
                           {"attention", &attention},
                           {"wait", &wait},
                           {"activity", &activity},
                           {"email", &email},
                           {"AndroidPath", &AndroidPath}})
    *slot = eng::Settings::getString(key);
}

void settingsController::OnHome() {
  eng::engine().loadScene(ConstantKey::S_MainMenu);
}

void settingsController::OnHomeMain() {
  eng::engine().loadScene(ConstantKey::S_MainMenu);
}

void settingsController::OnBack() {
  eng::engine().loadSceneAsync("ARMenu");
}

void settingsController::OnBackARMenu() {
  eng::engine().loadSceneAsync("ARMenu");
}

// "MainMenu" is a different scene name from the "0_MainMenu" that OnHome loads, so the two are not
// interchangeable.
void settingsController::OnBackBuild() {
  eng::engine().loadSceneAsync("MainMenu");
}

void settingsController::OnBackLifeSize() {
  eng::engine().loadSceneAsync(ConstantKey::S_LifeSize);
}

// The target is passed as text and has to match a handler name registered below, so renaming
// OnHomeMain means changing this string too.
void settingsController::OnFade() {
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "OnHomeMain");
}

void settingsController::OnFadeBack() {
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "OnBack");
}

void settingsController::OnFadeBackBuild() {
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "OnBackBuild");
}

void settingsController::OnFadeBackLifeSize() {
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "OnBackLifeSize");
}

void settingsController::OnReset() {
  eng::engine().loadScene(sceneToReset);
}

// Depends on the camera and object that Awake looked up by tag.
void settingsController::OnSnapShotSender() {
  startRoutine(captureSnapshot(UICamera_, myImage, std::nullopt));
}

REGISTER_COMPONENT(settingsController, field("fader", &settingsController::fader),
                   field("sceneToReset", &settingsController::sceneToReset),
                   field("UICamera_", &settingsController::UICamera_),
                   field("myImage", &settingsController::myImage),
                   handler("OnHome", &settingsController::OnHome),
                   handler("OnHomeMain", &settingsController::OnHomeMain),
                   handler("OnBack", &settingsController::OnBack),
                   handler("OnBackARMenu", &settingsController::OnBackARMenu),
                   handler("OnBackBuild", &settingsController::OnBackBuild),
                   handler("OnBackLifeSize", &settingsController::OnBackLifeSize),
                   handler("OnFade", &settingsController::OnFade),
                   handler("OnFadeBack", &settingsController::OnFadeBack),
                   handler("OnFadeBackBuild", &settingsController::OnFadeBackBuild),
                   handler("OnFadeBackLifeSize", &settingsController::OnFadeBackLifeSize),
                   handler("OnReset", &settingsController::OnReset),
                   handler("OnSnapShotSender", &settingsController::OnSnapShotSender))

}  // namespace arbook
