#pragma once
// The stats panel of a character: its name and its four attributes as bars, and the play button,
// which shows once a character is set.
#include <string>
#include <vector>

#include "battle/Parameters.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UISlider.h"

namespace arbook {

class DisplayCharacterSpecs : public eng::Component {
 public:
  float parameterMultiplier = 1;
  eng::ObjectRef play;
  std::vector<eng::Ref<ui::UISlider>> charstats;  // speed, strength, weight, health
  eng::ObjectRef charNameSprite;                  // a label or sprite showing the name
  eng::Ref<ui::Tween> charstatsTween;
  eng::Ref<ui::Tween> charNameTween;
  std::string currentCountry;

  void Awake() override;
  virtual void SetCharacterSpec(const Parameters& character);

 protected:
  void showStats(const Parameters& character);
};

}  // namespace arbook
