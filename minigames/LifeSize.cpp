/*
 * Scales the character on every physics step. OnSizeSlider only stores the wanted size;
 * FixedUpdate limits it and writes the scale, so a scale set elsewhere lasts until the next step.
 */
#include "minigames/LifeSize.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void LifeSize::Awake() {
  if (!character) character = getComponentInParent<AbstractCharacter>(true);
  if (!behaviour) behaviour = getComponentInParent<CharacterBehaviour>(true);
}

// The record is the character's once it is born, so its scale factor is read at the start.
void LifeSize::Start() {
  if (character) minSize = character->parameters().scaleModelFactor;
  if (currentSize < minSize) currentSize = minSize;
}

void LifeSize::OnSizeSlider(float value) {
  currentSize = multiplier * value;
}

void LifeSize::FixedUpdate() {
  eng::Transform& body = character ? character->transform() : transform();
  // std::clamp needs its low bound not to exceed its high one, so the upper bound is raised to
  // minSize when necessary: with minSize 1.5 and maxSize 1 the size stays at 1.5.
  float size = std::clamp(currentSize, minSize, std::max(minSize, maxSize));
  body.setLocalScale(glm::vec3(size));
}

REGISTER_COMPONENT(LifeSize, field("currentSize", &LifeSize::currentSize),
                   field("minSize", &LifeSize::minSize), field("maxSize", &LifeSize::maxSize),
                   field("multiplier", &LifeSize::multiplier),
                   field("character", &LifeSize::character),
                   field("behaviour", &LifeSize::behaviour),
                   handler("OnSizeSlider", &LifeSize::OnSizeSlider))

}  // namespace arbook
