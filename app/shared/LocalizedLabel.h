#pragma once
// Shows one localized word (a text of the Text folders, by the device language and the reader's
// country) on the label of its object when it starts. The scene's own text stays when the word
// ships in no language, or when the label's font cannot print the word (a Korean text with a font
// that has no Hangul would show boxes); either is logged once per word.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class LocalizedLabel : public eng::Component {
 public:
  std::string word;

  void Start() override;
};

}  // namespace arbook
