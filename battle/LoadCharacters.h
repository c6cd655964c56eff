#pragma once
// The character carousel of the selection screen: one model and one carousel item per character
// template; the item in the centre decides which model shows and what the stats panel says, and
// the selection stores that character as the reader's choice.
#include <glm/glm.hpp>
#include <vector>

#include "battle/DisplayCharacterSpecs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIWrapContent.h"

namespace arbook {

class Character;

class LoadCharacters : public eng::Component {
 public:
  eng::TemplateRef charactersViewTemplate;
  eng::Ref<ui::UIWrapContent> scroll;
  eng::Ref<DisplayCharacterSpecs> displayCharSpecs;
  eng::ObjectRef modelContainer;
  eng::ObjectRef camPivot;
  glm::vec3 camPivotStartPosition{0.0f};
  eng::Ref<ui::UICenterOnChild> centerOnChild;
  std::vector<eng::Ref<Character>> characters;
  eng::ObjectRef currentScrollItem;
  int currentIndex = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnSelection();

  void InitializeItem(eng::ObjectRef item, int wrapIndex);
  void CenterOn(eng::ObjectRef item);
  Character* Current() const;

 private:
  void showOnly(int index);
  eng::SubscriptionId initialize_ = 0, centre_ = 0;
};

}  // namespace arbook
