#pragma once
// The life-size toggle of a walking model: grows it to its big scale or shrinks it back, with a
// sound each way and once more when it passes the "is big" size, and retunes its walk to the size.
#include <vector>

#include <glm/glm.hpp>

#include "minigames/walkController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class lifeSizeController : public eng::Component {
 public:
  static constexpr float kBigHeight = 33;
  enum GrowClip { kShrink = 0, kGrow = 1, kIsBig = 2 };

  bool isZoom = false;
  glm::vec3 plus{1.0f};
  glm::vec3 minus{1.0f};
  float speed = 1;
  eng::ObjectRef plusButton;
  eng::ObjectRef minusButton;
  eng::ObjectRef currentObject;
  eng::Ref<eng::AudioSource> mainSound;
  eng::Ref<eng::AudioSource> pandaIsBig;
  std::vector<eng::AudioClipPtr> growSound;  // shrink, grow, is big
  bool isBig = false;
  float walkSpeed = 40;
  float gravity = 40;
  float smoothSpeed = 15.9f;
  float smoothDirection = 2.2f;
  float verticalSpeed = 0;
  float speedTrigger = 30;
  float speedDivision = 36.4f;
  eng::ObjectRef robotController;
  eng::Ref<walkController> robotWalk;

  void OnSize();
  void smallSettings();
  void bigSettings();

  void Awake() override;
  void Update() override;

 private:
  void applyWalk(float factor);
  void play(eng::AudioSource* source, GrowClip clip);
  void showButtons(bool plusShown);
};

}  // namespace arbook
