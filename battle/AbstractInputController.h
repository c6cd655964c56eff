#pragma once
// Base of the battle input controllers: the brain asks for two axes and for named buttons once a
// frame, and says which buttons to enable or show. Button commands live in a short history that
// is pruned every physics step by count and by age.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/InputCommand.h"
#include "platform/engine/Component.h"

namespace arbook {

class AbstractInputController : public eng::Component {
 public:
  int historyCountLimit = 10;
  float historyTimeLimit = 2;         // seconds after a command's window closed
  std::vector<InputCommand> history;  // oldest first

  void Awake() override;
  virtual void OnClick() {}
  virtual void OnPress(bool /*isPressed*/) {}
  void FixedUpdate() override { UpdateHistory(); }
  virtual bool GetButton(const std::string& /*buttonName*/) { return false; }
  virtual bool GetButton(const std::string& /*buttonName*/, bool /*alsoUsedClick*/) {
    return false;
  }
  // The commands made within the last timeRange seconds, oldest first.
  virtual std::vector<InputCommand> GetSequenceButtons(float timeRange) const;
  virtual bool SetButton(const std::string& /*buttonName*/, bool /*enable*/, bool /*force*/) {
    return true;
  }
  virtual bool SetActiveButton(const std::string& /*playerBtnName*/, bool /*showButton*/) {
    return true;
  }
  virtual glm::vec3 GetMoveVector() const { return glm::vec3(0.0f); }
  virtual glm::vec3 GetLookVector() const { return glm::vec3(0.0f); }
  virtual float GetAxis(const std::string& /*axis*/) const { return 0; }

  void UpdateHistory();

 protected:
  // Whether the last command is active and carries that name; a click answers once.
  bool answerLastCommand(const std::string& fullName);
  void appendCommand(const std::string& buttonName, float timeWindow, bool isPression);
};

}  // namespace arbook
