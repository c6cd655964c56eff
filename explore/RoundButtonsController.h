#pragma once
// Marks the pressed round mode button as selected (disabled, selected colour) and frees the
// others and every hexagonal button.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

class RoundButtonsController : public eng::Component {
 public:
  std::vector<eng::Color> buttonColors{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
  void OnExaButton(std::string name);
};

}  // namespace arbook
