/*
 * Finds cameras and converts between world, viewport and screen coordinates. The conversions share
 * pixelRect, aspect and drawnFieldOfView, so drawing and picking agree on the same picture.
 * worldToScreenPoint goes through the view and projection matrices, while screenToWorldPoint
 * undoes that by direct trigonometry; a change to one needs the matching change in the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace eng {

Camera* Camera::main() {
  for (Camera* c : findObjectsOfType<Camera>())
    if (c->sceneObject().compareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> all = findObjectsOfType<Camera>();
  // The stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(all.begin(), all.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return all;
}

// Searches by ascending depth, so of several matching cameras the one with the lowest depth wins.
Camera* Camera::forLayer(int layer) {
  for (Camera* c : allCameras())
    if (c->rendersLayer(layer)) return c;
  return nullptr;
}

PixelRect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A rect of (0.5, 0, 0.5, 1) on an 800 by 600 screen gives x 400, y 0, width 400, height 600.
  return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
  PixelRect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// View space looks down +Z (left-handed, as the rest of the engine).
glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the visible height: size 5 at aspect 2 shows 20 by 10 units.
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH(drawnFieldOfView() * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The object's scale is left out, so scaling a camera or its parents does not distort the view.
  return glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
  // The ray starts on the near plane, so it skips what the camera clips there. In perspective, a
  // second point one unit deeper gives the direction.
  glm::vec3 nearPoint = screenToWorldPoint({screenPoint, nearClipPlane});
  glm::vec3 farPoint = screenToWorldPoint({screenPoint, nearClipPlane + 1.0f});
  if (orthographic) return {nearPoint, transform().forward()};
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // In perspective w is the depth, which is zero level with the camera; a tiny value avoids the
  // division by zero. Behind the camera x and y come out mirrored, so callers must check for a
  // negative z.
  if (std::abs(clip.w) < 1e-8f) clip.w = 1e-8f;
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  PixelRect r = pixelRect();
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, view.z};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
  PixelRect r = pixelRect();
  glm::vec2 ndc{(screen.x - r.x) / r.width * 2.0f - 1.0f,
                (screen.y - r.y) / r.height * 2.0f - 1.0f};
  glm::vec3 view;
  if (orthographic) {
    view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, screen.z};
  } else {
    float tanHalf = std::tan(drawnFieldOfView() * kDeg2Rad * 0.5f);
    // z is depth along the view axis, not distance along the ray. With a 90 degree angle, ndc.y
    // 0.5 at depth 10 lies 5 units up.
    view = {ndc.x * tanHalf * aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z};
  }
  return transform().transformPoint(glm::vec3(0)) + transform().rotation() * view;
}

glm::vec3 Camera::viewportToWorldPoint(glm::vec3 viewport) const {
  PixelRect r = pixelRect();
  return screenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

// The matched field of view is not registered here; it is set only through its setter.
REGISTER_COMPONENT(Camera, field("fieldOfView", &Camera::fieldOfView),
                   field("nearClipPlane", &Camera::nearClipPlane),
                   field("farClipPlane", &Camera::farClipPlane), field("depth", &Camera::depth),
                   field("cullingMask", &Camera::cullingMask),
                   field("orthographic", &Camera::orthographic),
                   field("orthographicSize", &Camera::orthographicSize),
                   field("rect", &Camera::rect), field("targetTexture", &Camera::targetTexture),
                   field("backgroundColor", &Camera::backgroundColor),
                   field("clearFlags", &Camera::clearFlags))

}  // namespace eng
