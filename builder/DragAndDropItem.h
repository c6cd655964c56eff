#pragma once
// An entry of the builder's picture list that places a new object where it is dropped: released
// over a drop surface, an instance of `prefab` appears at the point under the finger, turned like
// the surface (or to face out of it when the surface asks), showing this entry's picture; the
// entry itself goes. Released anywhere else it goes back into the list.
#include <string>

#include "platform/engine/Template.h"
#include "platform/ui/UIDragDropItem.h"

namespace arbook {

class DragAndDropItem : public ui::UIDragDropItem {
 public:
  eng::TemplateRef prefab;
  float width = 1;
  float height = 1;
  std::string texturePath;

  void OnDragDropRelease(eng::ObjectRef surface) override;
};

}  // namespace arbook
