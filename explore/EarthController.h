#pragma once
// The globe of Earth mode. Showing a creature's location turns the globe towards the creature's
// region, swaps the creature model out and the globe in, and after 0.6 s pops the creature's
// location pointers one every 0.2 s before the map caption fades in. Hiding undoes all of it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "explore/WorldMapLocationTextManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook {

class EarthController : public eng::Component {
 public:
  static constexpr int kShownLayer = 31;
  static constexpr int kHiddenLayer = 29;

  std::vector<eng::ObjectRef> insects;  // creature models, matched by name
  eng::ObjectRef earthModel;            // the first child when not set
  eng::ObjectRef hotspots;              // root of the location markers
  glm::vec3 locationDetails{0.0f};      // target Euler angles, radians
  float Speed = 1;
  bool isRunning = false;
  bool isLoop = false;
  eng::Ref<WorldMapLocationTextManager> textContainer;
  eng::Ref<eng::Camera> InsectCamera;
  bool isTest = false;
  glm::vec3 testValue{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnShowLocation(std::string insect, float PosX, float PosY, float PosZ);
  void OnHideLocation(std::string insect);

  bool pointerRoutineRunning() const;

 private:
  eng::Routine showPointers(std::string insect);
  std::vector<eng::ObjectRef> markers() const;  // below `hotspots`, depth first, root excluded
  void moveModel(const std::string& insect, int layer);
  void fadeCaption(float duration, float alpha);

  void findSurroundings();
  eng::RoutineHandle pointerRoutine_;
};

}  // namespace arbook
