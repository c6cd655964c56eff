/*
 * Covers the screen with a color tween, loads a scene when the tween ends and uncovers once the
 * engine reports the scene loaded. fadeAndLoad sets isFading and the touch block, and LoadLevel
 * clears both before asking for the scene. The sceneLoaded handler added in Init then recentres
 * the fader and plays the second tween. The static entry points act on the single instance and do
 * nothing without one.
 */
#include "app/shared/UIFader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"

namespace arbook {

namespace {

eng::Camera* uiCameraForLayer(const std::string& layerName) {
  const int layer = ui::UICamera::layerNamed(layerName);
  return layer < 0 ? nullptr : ui::UICamera::findCameraForLayer(layer);
}

void logMissingCamera(const std::string& layerName) {
  eng::Log::error("UIFader needs a UI camera in the scene and a correct UI layer (\"" + layerName +
                  "\")");
}

}  // namespace

void UIFader::Init() {
  if (eng::SceneObject* cover = tweenFade.get())
    for (ui::TweenColor* tween : ui::Tween::below<ui::TweenColor>(*cover)) {
      // When several tweens share a group, the last one found is used.
      if (tween->group() == kFadeInGroup) tweenFadeIn = tween;
      if (tween->group() == kFadeOutGroup) tweenFadeOut = tween;
    }
  // Subscribed before the camera lookup, so a first scene without a UI camera does not keep later
  // scenes from being centred and uncovered.
  sceneLoadedSubscription_ = eng::engine().sceneLoaded.add([this](const std::string&) {
    CenterOnUICamera();
    uncover();
  });
  eng::Camera* camera = uiCameraForLayer(UILayer);
  if (!camera) {
    logMissingCamera(UILayer);
    return;
  }
  attachTo(*camera, true);
}

void UIFader::OnSingletonDestroy() {
  // The handler captures this, so it must be removed before the fader goes. A zero id means there
  // is no subscription.
  if (sceneLoadedSubscription_) eng::engine().sceneLoaded.remove(sceneLoadedSubscription_);
  sceneLoadedSubscription_ = 0;
}

void UIFader::attachTo(eng::Camera& camera, bool anchorPanel) {
  eng::Transform& t = transform();
  // The camera is the parent only for a moment, so that a local scale of 1 is measured against it;
  // the last step detaches the fader again.
  t.setParent(&camera.transform(), true);
  t.setLocalScale(glm::vec3(1.0f));
  t.setPosition(camera.transform().position());
  if (anchorPanel)
    if (auto* panel = sceneObject().getComponent<ui::UIPanel>()) panel->setAnchor(camera.object());
  t.setParent(nullptr, true);
}

void UIFader::CenterOnUICamera() {
  if (UIFader* fader = Instance()) CenterOnUICamera(uiCameraForLayer(fader->UILayer));
}

void UIFader::CenterOnUICamera(eng::Camera* camera) {
  UIFader* fader = Instance();
  if (!fader) return;
  if (!camera) {
    logMissingCamera(fader->UILayer);
    return;
  }
  fader->attachTo(*camera, false);
}

// Covers only the way in: LoadLevel clears the flag before the scene loads, so a new fade can
// start during the uncovering.
bool UIFader::IsFading() {
  UIFader* fader = Instance();
  return fader && fader->isFading;
}

void UIFader::FadeAndLoadLevel(const std::string& level, std::function<void()> callback) {
  if (UIFader* fader = Instance())
    fader->fadeAndLoad(fader->defaultDuration, level, std::move(callback));
}

void UIFader::FadeAndLoadLevel(float duration, const std::string& level,
                               std::function<void()> callback) {
  if (UIFader* fader = Instance()) fader->fadeAndLoad(duration, level, std::move(callback));
}

void UIFader::setTouchBlock(bool blocking) {
  if (eng::SceneObject* cover = tweenFade.get())
    if (auto* collider = cover->getComponent<eng::Collider>()) collider->setEnabled(blocking);
}

void UIFader::fadeAndLoad(float duration, const std::string& level,
                          std::function<void()> callback) {
  if (isFading) return;
  ui::TweenColor* fadeIn = tweenFadeIn.get();
  setTouchBlock(true);
  // Set before any callback can run; without a fade-in tween, a callback that asks for another
  // fade is therefore ignored.
  isFading = true;
  levelToLoad = level;
  if (!fadeIn) {
    // A template without its fade-in tween still has to get the reader to the scene.
    eng::Log::error("UIFader: no fade-in tween (group 100) on the cover; loading at once");
    if (callback) callback();
    LoadLevel();
    return;
  }
  fadeIn->resetToBeginning();
  fadeIn->setDuration(duration);
  // Registered ahead of the load handler, in the same order as the direct path above: callback,
  // then LoadLevel. One-shot, because the tween is reused and would otherwise run old callbacks on
  // later fades.
  if (callback) fadeIn->addOnFinished(std::move(callback), /*oneShot=*/true);
  // Even without a scene to load, the end of the fade clears the flag and the touch block, so that
  // the next fade is not ignored for ever.
  eng::Ref<UIFader> self(this);
  // Holds a reference instead of this, so a fader that is gone when the tween ends is skipped.
  fadeIn->addOnFinished(
      [self] {
        if (UIFader* fader = self.get()) fader->LoadLevel();
      },
      /*oneShot=*/true);
  fadeIn->playForward();
}

void UIFader::LoadLevel() {
  isFading = false;
  setTouchBlock(false);
  // An empty level name ends the fade without a scene load.
  if (!levelToLoad.empty()) eng::engine().loadScene(levelToLoad);
}

void UIFader::uncover() {
  ui::TweenColor* fadeOut = tweenFadeOut.get();
  if (!fadeOut) return;
  fadeOut->sceneObject().setActive(true);
  fadeOut->resetToBeginning();
  fadeOut->setDuration(kFadeOutSeconds);
  fadeOut->playForward();
}

REGISTER_COMPONENT(UIFader, field("IsPersistent", &UIFader::IsPersistent),
                   field("UILayer", &UIFader::UILayer), field("tweenFade", &UIFader::tweenFade),
                   field("defaultDuration", &UIFader::defaultDuration),
                   field("isFading", &UIFader::isFading),
                   field("tweenFadeIn", &UIFader::tweenFadeIn),
                   field("tweenFadeOut", &UIFader::tweenFadeOut),
                   field("levelToLoad", &UIFader::levelToLoad),
                   handler("FadeAndLoadLevel", &UIFader::OnFadeAndLoadLevel),
                   handler("FadeAndLoadLevelIn", &UIFader::OnFadeAndLoadLevelIn),
                   handler("LoadLevel", &UIFader::LoadLevel));

}  // namespace arbook
