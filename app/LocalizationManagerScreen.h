#pragma once
// The snapshot help picture: LocalizationManager with the fixed picture "Screenshot".
#include "app/LocalizationManager.h"

namespace arbook {

class LocalizationManagerScreen : public LocalizationManager {
 protected:
  std::string pictureName() const override { return "Screenshot"; }
};

}  // namespace arbook
