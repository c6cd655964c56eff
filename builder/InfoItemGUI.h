#pragma once
// The four labels that show a picture's info record.
#include "builder/InfoItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UILabel.h"

namespace arbook {

class InfoItemGUI : public eng::Component {
 public:
  eng::Ref<ui::UILabel> title;
  eng::Ref<ui::UILabel> author;
  eng::Ref<ui::UILabel> year;
  eng::Ref<ui::UILabel> description;

  void SetData(const InfoItem& infoItem);
};

}  // namespace arbook
