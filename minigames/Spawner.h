#pragma once
// The cube game: a cube to fly into at (4, 1.5, -10) below "DronesMarker"; each hit plays the
// destroy sound and puts a new cube at a random place in the ranges, until the time is up.
#include <random>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace arbook {

class Spawner : public eng::Component {
 public:
  static inline bool startTimer = false;
  static constexpr glm::vec3 kFirstCube{4, 1.5f, -10};

  eng::TemplateRef target;
  std::string tagName;
  float minRangeX = 0, maxRangeX = 0;
  float minRangeY = 0, maxRangeY = 0;
  float minRangeZ = 0, maxRangeZ = 0;
  bool hasSpawned = false;
  eng::Ref<eng::AudioSource> destroy;

  void LoadGame();
  void Spawn();

  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void place(glm::vec3 at);
  float between(float a, float b);
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace arbook
