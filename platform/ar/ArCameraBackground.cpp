// The AR camera's view of the page: the camera's latest picture drawn behind everything the AR
// camera draws, filling its view without stretching (what does not fit is cut off evenly), and the
// AR camera's projection matched to that picture, so content placed on a tracked page stands on
// the page in the picture.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/ArSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContributor.h"

namespace eng {

namespace {

const Camera* arCamera(Engine& engine) {
  for (ArSessionOrigin* origin : engine.findObjectsOfType<ArSessionOrigin>()) {
    SceneObject* holder = origin->camera.get();
    if (Camera* c = holder ? holder->getComponent<Camera>() : nullptr) return c;
  }
  return Camera::main();
}

void addBackground(Engine& engine, const Camera& camera, CameraPass& pass) {
  ArSystem* ar = engine.system<ArSystem>();
  if (!ar || !ar->backend() || arCamera(engine) != &camera) return;
  std::optional<CameraImage> image = ar->backend()->cameraImage();
  if (!image || !image->picture || image->picture->height <= 0) return;
  const float viewAspect = float(pass.viewport.z) / float(pass.viewport.w);
  const float pictureAspect = float(image->picture->width) / float(image->picture->height);
  auto background = std::make_shared<BackgroundDraw>();
  background->texture = image->picture;
  // The visible part of the picture: all of its height when it is wider than the view.
  glm::vec2 shown{1.0f};
  if (pictureAspect > viewAspect)
    shown.x = viewAspect / pictureAspect;
  else
    shown.y = pictureAspect / viewAspect;
  background->uvScale = shown;
  background->uvOffset = (glm::vec2(1.0f) - shown) * 0.5f;
  pass.background = std::move(background);
  // The camera sees what the picture shows: its vertical angle follows from the horizontal one.
  const double halfWidth = std::tan(image->horizontalFieldOfView * 3.14159265358979 / 360.0);
  const double halfHeight = halfWidth / pictureAspect * shown.y;
  const float fov = float(2.0 * std::atan(halfHeight));
  pass.projection = glm::perspectiveLH(fov, viewAspect, camera.nearClipPlane, camera.farClipPlane);
}

}  // namespace

void registerArCameraBackground() {
  addDrawContributor({addBackground, nullptr});
}

}  // namespace eng
