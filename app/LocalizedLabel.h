#pragma once
// Shows one localized word (a text of the Text folders, by the device language and the reader's
// country) on the label of its object, from the first frame.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class LocalizedLabel : public eng::Component {
 public:
  std::string word;

  void Start() override;
};

}  // namespace arbook
