#pragma once
// Makes a creature current in the explore view: its title, the buttons' states, the panels
// closed, its circle shown, and its record written to the stored settings, where the fact panels,
// the map and the camera presets read it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

struct CreatureRecord {
  std::string name;
  std::string propName;
  float weight = 0;
  float propWeight = 0;
  float comparisonWeight = 0;
  glm::vec3 locationPosition{0.0f};
  glm::vec3 locationScale{1.0f};
  glm::vec3 habitatPosition{0.0f};
  glm::vec3 habitatRotation{0.0f};
};

class InsectSelectionController : public eng::Component {
 public:
  std::vector<eng::Color> currentColor{{1, 1, 1, 1}};

  void Start() override;

  void OnSelection(std::string name, std::string propName, float weight, float propWeight,
                   float comparisonWeight, glm::vec3 locationPosition, glm::vec3 locationScale,
                   glm::vec3 habitatPosition, glm::vec3 habitatRotation);
  // Writes the pending record to the stored settings.
  void OnSetInsect();

  const CreatureRecord& pending() const { return pending_; }

 private:
  CreatureRecord pending_;
  std::vector<eng::ObjectRef> circles_;
  eng::ObjectRef title_;
  eng::ObjectRef panels_;
  bool collected_ = false;
  void collect();
};

}  // namespace arbook
