#pragma once
// Frames the current creature in the explore display for each explore mode. The presets only set
// targets (the container's local position and rotation, the display camera's field of view); every
// frame while the explore view is open the container and camera ease towards them. In Zoom mode a
// pinch changes the field of view; the ant's flying and landed models swap with the hot spots; the
// Earth preset shows the globe.
#include <glm/glm.hpp>
#include <string>

#include "explore/DraggableObjectSpinner.h"
#include "explore/EarthController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook {

class ZoomPitch : public eng::Component {
 public:
  struct Preset {
    glm::vec3 position;
    float fieldOfView;
  };
  // The tables, by creature key; false for a creature not in them.
  static bool normalPreset(const std::string& creature, Preset& out);
  static bool pointsPreset(const std::string& creature, Preset& out);
  static bool globeAngles(const std::string& creature, glm::vec3& out);
  static constexpr glm::vec3 kNormalRotation{-1.59f, -1.58f, 0.0f};
  static constexpr glm::vec3 kPointsRotation{-26.6202f, 0.0f, 0.0f};
  static constexpr float kEarthFieldOfView = 32;

  std::string currentMode;
  bool isInfoON = false;
  glm::vec3 currentPosition{0.0f};
  glm::vec3 defaultRotation{0.0f};  // radians
  float FOV = 60;
  float zoomOutSpeed = 1.5f;
  bool isZoom = false;
  bool isActive = false;
  bool isTouched = false;
  float factor = 0.1f;
  float minScale = 10;
  float magnitude = 0;
  eng::Ref<DraggableObjectSpinner> spinner;
  eng::Ref<eng::Camera> InsectCamera;
  eng::Ref<EarthController> earthController;
  eng::Ref<eng::Animator> butterflyAnimator;
  eng::ObjectRef butterflyFlyingModel;
  eng::ObjectRef butterflyLandModel;
  bool isTest = false;
  glm::vec3 testValue{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetDefaultPosition(std::string mode);
  void NormalSettings();
  void PointsSettings();
  void ZoomSettings();
  void EarthSettings();
  void EnableZoom() { isZoom = true; }
  void DisableZoom() { isZoom = false; }
  eng::Routine SetZoomActive();
  // Also cancels an activation still waiting out its 1.5 s.
  void SetZoomInactive();

 private:
  void findGlobe();
  void setSpinnerEnabled(bool enabled);
  void hideGlobe(const std::string& creature);
  void moveToNormalPreset(const std::string& creature);
  void landAnt(const std::string& creature);
  eng::Routine showFlyingAntLater();
  void showAntModels(bool flying);
  void pinch();
  void easeAll(float step);

  eng::RoutineHandle antSwap_;
  int zoomActivation_ = 0;  // counts activations, so that a cancelled one does not land
};

}  // namespace arbook
