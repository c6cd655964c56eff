#pragma once
// The weight panel: two dials, the creature's and the everyday object's, on the same full scale.
// Each dial turns only after its picture has moved in (its position tween's finished message).
#include "platform/engine/Component.h"

namespace arbook {

class ScaleFiller;

class weightController : public eng::Component {
 public:
  void OnWeight();
  void StartPropScale();
  void StartIconScale();

 private:
  ScaleFiller* dial(std::size_t index) const;  // the scene's dials by name
};

}  // namespace arbook
