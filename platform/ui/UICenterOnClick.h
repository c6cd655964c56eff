#pragma once
// Put on an entry of a centring list (a child of the object carrying UICenterOnChild): a click on
// the entry centres the list on it. Put it before the entry's button, so that the button's click
// list already sees the entry as the centred one.
#include "platform/engine/Component.h"

namespace arbook::ui {

class UICenterOnClick : public eng::Component {
 public:
  void OnClick();
};

}  // namespace arbook::ui
