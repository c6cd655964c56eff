#pragma once
// Base of a component that keeps a table of names to ids: created on creation, then filled by the
// derived class's Init.
#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class AbstractHashIDs : public eng::Component {
 public:
  std::map<std::string, int> hashes;

  // The id stored for the name; 0 (and an error naming the key) when it is not in the table.
  int GetHashID(const std::string& name) const;

  void Awake() override;

 protected:
  virtual void Init() {}
};

}  // namespace arbook
