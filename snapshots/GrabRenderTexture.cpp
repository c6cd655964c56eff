#include "snapshots/GrabRenderTexture.h"

#include "platform/engine/FindTagged.h"
#include "platform/engine/Registry.h"

namespace arbook {

void GrabRenderTexture::Awake() {
  InsectCamera = eng::onTagged<eng::Camera>("InsectCamera");
  currentUITexture = getComponent<ui::UITexture>();
}

void GrabRenderTexture::Start() {
  // The camera's texture is made on its creation; by the first frame every Awake has run.
  eng::Camera* camera = InsectCamera.get();
  ui::UITexture* shown = currentUITexture.get();
  if (!camera || !shown) return;
  currentRT = camera->targetTexture;
  shown->renderTexture = currentRT;
}

REGISTER_COMPONENT(GrabRenderTexture, field("InsectCamera", &GrabRenderTexture::InsectCamera),
                   field("currentRT", &GrabRenderTexture::currentRT),
                   field("currentUITexture", &GrabRenderTexture::currentUITexture))

}  // namespace arbook
