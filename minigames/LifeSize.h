#pragma once
// The life-size slider's effect on a battle character: the slider value times `multiplier` is the
// character's scale, never below its model's own scale factor nor above `maxSize`.
#include "battle/AbstractCharacter.h"
#include "battle/CharacterBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class LifeSize : public eng::Component {
 public:
  float currentSize = 0;
  float minSize = 0;
  float maxSize = 1;
  float multiplier = 1;
  eng::Ref<AbstractCharacter> character;
  eng::Ref<CharacterBehaviour> behaviour;

  void OnSizeSlider(float value);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace arbook
