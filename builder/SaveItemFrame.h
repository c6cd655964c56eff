#pragma once
// A saveable framed picture: the SaveItem fields, then the resource path of the picture it shows
// ("picture") and the colour of its frame ("color", last), both from the ItemFrame on the same
// object.
#include "builder/SaveItem.h"

namespace arbook {

class SaveItemFrame : public SaveItem {
 public:
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& json) override;
};

}  // namespace arbook
