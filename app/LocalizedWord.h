#pragma once
// The localized text of one word, for components that keep their words in fields.
#include <string>

#include "app/shared/LocalizationMaster.h"

namespace arbook {

inline std::string localizedWord(const std::string& word) {
  LocalizationMaster::SetText(word);
  return LocalizationMaster::LocalizedText;
}

}  // namespace arbook
