#pragma once
// A saveable framed picture: the SaveItem fields, then the colour of the picture's frame (the
// ItemFrame on the same object). The picture itself is not saved.
#include "builder/SaveItem.h"

namespace arbook {

class SaveItemFrame : public SaveItem {
 public:
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& json) override;
};

}  // namespace arbook
