#pragma once
// Centres the creature list on the scene's own creature shortly after the list appears.
#include "platform/engine/Component.h"

namespace arbook {

class CenterCurrentInsect : public eng::Component {
 public:
  void Start() override;

 private:
  eng::Routine centreLater(eng::ObjectRef button);
};

}  // namespace arbook
