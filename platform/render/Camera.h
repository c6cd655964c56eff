#pragma once
// A camera: projection, clip planes, depth order, culling mask, pixel rectangle and an optional
// target texture; converts between screen points and rays.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 point(float distance) const { return origin + direction * distance; }
};

// What a camera clears before it draws: the sky (drawn as its background colour), its background
// colour, only the depth (it draws over the cameras before it, as a UI camera does), or nothing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0;
  int cullingMask = -1;  // bit per layer
  bool orthographic = false;
  float orthographicSize = 5.0f;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport: x, y, width, height
  int targetTexture = 0;                   // 0: the screen
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;

  // The camera tagged "MainCamera" (enabled and active), or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();  // by depth
  // The first camera whose culling mask renders that layer.
  static Camera* forLayer(int layer);

  PixelRect pixelRect() const;
  float aspect() const;
  bool rendersLayer(int layer) const { return (cullingMask >> layer) & 1; }
  glm::mat4 projectionMatrix() const;
  // A camera whose picture comes from elsewhere (the AR camera showing the device camera's
  // picture) draws and picks with that picture's vertical angle instead of fieldOfView, while
  // one is set; nullopt goes back to fieldOfView.
  void setMatchedFieldOfView(std::optional<float> verticalDegrees) {
    matchedFieldOfView_ = verticalDegrees;
  }
  float drawnFieldOfView() const { return matchedFieldOfView_.value_or(fieldOfView); }
  glm::mat4 worldToCameraMatrix() const;
  // Screen points are pixels from the bottom-left corner; z is the distance in front of the camera.
  Ray screenPointToRay(glm::vec2 screenPoint) const;
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;

 private:
  std::optional<float> matchedFieldOfView_;
};

}  // namespace eng

ARBOOK_ENUM(eng::CameraClearFlags, {"Skybox", eng::CameraClearFlags::Skybox},
            {"SolidColor", eng::CameraClearFlags::SolidColor},
            {"Depth", eng::CameraClearFlags::Depth}, {"Nothing", eng::CameraClearFlags::Nothing})
