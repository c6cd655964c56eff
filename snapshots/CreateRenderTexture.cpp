/*
 * Couples a camera to a render texture the component owns: Awake creates and attaches it,
 * OnDestroy releases it, and created_ carries the handle from one to the other.
 */
#include "snapshots/CreateRenderTexture.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/render/RenderTexture.h"

namespace arbook {

void CreateRenderTexture::Awake() {
  // A camera set from outside wins; otherwise the one on this object is used.
  if (!InsectCamera) InsectCamera = getComponent<eng::Camera>();
  eng::Camera* camera = InsectCamera.get();
  if (!camera) return;
  if (camera->targetTexture) eng::RenderTexture::release(camera->targetTexture);
  created_ = eng::RenderTexture::create(eng::Screen::width(), eng::Screen::height(), kDepthBits,
                                        eng::RenderTextureFormat::ARGB32);
  camera->targetTexture = created_;
}

void CreateRenderTexture::OnDestroy() {
  // Each visit of a creature scene makes a screen-sized texture: it goes with the scene.
  if (created_) eng::RenderTexture::release(created_);
  // Zero stands for no texture held, so a repeated call releases nothing.
  created_ = 0;
}

REGISTER_COMPONENT(CreateRenderTexture, field("InsectCamera", &CreateRenderTexture::InsectCamera))

}  // namespace arbook
