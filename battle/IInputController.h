#pragma once
// The input contract in its simplest form: directions, a button by name, and button callbacks.
// No battle controller derives from it; it stays the minimal shape other controls can follow.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace arbook {

class IInputController {
 public:
  virtual ~IInputController() = default;
  virtual glm::vec3 GetMoveVector() const { return glm::vec3(0.0f); }
  virtual glm::vec3 GetLookVector() const { return glm::vec3(0.0f); }
  virtual bool GetButton(const std::string& /*buttonName*/) const { return false; }
  virtual bool SubscribeButtonCallback(const std::string& /*buttonName*/,
                                       std::function<void()> /*callback*/) {
    return false;
  }
  virtual bool UnsubscribeButtonCallback(const std::string& /*buttonName*/) { return false; }
};

}  // namespace arbook
