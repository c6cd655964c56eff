// The AR camera's view of the page: the camera's latest picture drawn behind everything the AR
// camera draws, filling its view without stretching (what does not fit is cut off evenly), and the
// AR camera's field of view matched to that picture (for drawing and for rays through screen
// points), so content placed on a tracked page stands on the page in the picture and a tap on it
// finds it.
#include <algorithm>
#include <cmath>

#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/ArSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContributor.h"

namespace eng {

namespace {

// The visible share of the picture (x, y) when it fills a view of that aspect without stretching.
glm::vec2 shownShare(float pictureAspect, float viewAspect) {
  glm::vec2 shown{1.0f};
  if (pictureAspect > viewAspect)
    shown.x = viewAspect / pictureAspect;
  else
    shown.y = pictureAspect / viewAspect;
  return shown;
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
  const glm::vec2 shown = shownShare(pictureAspect, viewAspect);
  background->uvScale = shown;
  background->uvOffset = (glm::vec2(1.0f) - shown) * 0.5f;
  pass.background = std::move(background);
}

}  // namespace

Camera* arCamera(Engine& engine) {
  for (ArSessionOrigin* origin : engine.findObjectsOfType<ArSessionOrigin>()) {
    SceneObject* holder = origin->camera.get();
    if (Camera* c = holder ? holder->getComponent<Camera>() : nullptr) return c;
  }
  return Camera::main();
}

void matchArCameraToPicture(Engine& engine) {
  ArSystem* ar = engine.system<ArSystem>();
  Camera* camera = arCamera(engine);
  if (!camera) return;
  std::optional<CameraImage> image =
      ar && ar->backend() ? ar->backend()->cameraImage() : std::nullopt;
  if (!image || !image->picture || image->picture->height <= 0 || camera->orthographic) {
    camera->setMatchedFieldOfView(std::nullopt);
    return;
  }
  // The camera sees what the picture shows: its vertical angle follows from the horizontal one.
  const float pictureAspect = float(image->picture->width) / float(image->picture->height);
  const glm::vec2 shown = shownShare(pictureAspect, camera->aspect());
  const double halfWidth = std::tan(image->horizontalFieldOfView * 3.14159265358979 / 360.0);
  const double halfHeight = halfWidth / pictureAspect * shown.y;
  camera->setMatchedFieldOfView(float(2.0 * std::atan(halfHeight) * 180.0 / 3.14159265358979));
}

void registerArCameraBackground() {
  addDrawContributor({addBackground, nullptr});
}

}  // namespace eng
