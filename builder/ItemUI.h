#pragma once
// An entry of the builder's picture list: it shows its picture and, when pressed, tells the info
// labels about it. Dragging it into the scene is the job of the DragAndDropItem beside it.
#include <string>

#include "builder/InfoItem.h"
#include "builder/InfoItemGUI.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class ItemUI : public eng::Component {
 public:
  std::string texturePath;  // the picture this entry places
  InfoItem info;
  eng::Ref<InfoItemGUI> infoGUI;

  // Loads the picture onto the entry's UI texture.
  void Start() override;
  // Shows this picture's record in the info labels.
  void ShowInfo();
};

}  // namespace arbook
