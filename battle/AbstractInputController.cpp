/*
 * Keeps the button history that derived controllers append to and answer from. Each command
 * carries its own time window, and UpdateHistory drops old commands and closes windows that have
 * run out.
 */
#include "battle/AbstractInputController.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace arbook {

void AbstractInputController::Awake() {
  history.clear();
}

std::vector<InputCommand> AbstractInputController::GetSequenceButtons(float timeRange) const {
  const float now = eng::Time::time();
  std::vector<InputCommand> recent;
  for (const InputCommand& c : history)
    if (now - c.initialTimestamp <= timeRange) recent.push_back(c);
  return recent;
}

// Looks at the newest command only, so a later command hides an older one that is still active. A
// click is used up by its first answer, while a press keeps answering until its window closes.
bool AbstractInputController::answerLastCommand(const std::string& fullName) {
  if (history.empty()) return false;
  InputCommand& last = history.back();
  if (!last.active || last.buttonName != fullName) return false;
  if (!last.isPression) last.active = false;
  return true;
}

void AbstractInputController::appendCommand(const std::string& buttonName, float timeWindow,
                                            bool isPression) {
  const float now = eng::Time::time();
  history.push_back(InputCommand{buttonName, now, now, timeWindow, true, isPression});
}

void AbstractInputController::UpdateHistory() {
  if (history.empty()) return;
  // A negative limit counts as zero, which empties the history.
  const auto limit = static_cast<std::size_t>(std::max(historyCountLimit, 0));
  if (history.size() > limit)
    history.erase(history.begin(), history.begin() + static_cast<long>(history.size() - limit));
  const float now = eng::Time::time();
  // With a limit of 2, a command stamped 10 with a window of 0.5 is dropped once the time passes
  // 12.5.
  std::erase_if(history, [&](const InputCommand& c) {
    return now - (c.timestamp + c.timeWindow) > historyTimeLimit;
  });
  for (InputCommand& c : history)
    if (c.active) c.active = c.windowOpenAt(now);
}

REGISTER_COMPONENT(AbstractInputController,
                   field("historyCountLimit", &AbstractInputController::historyCountLimit),
                   field("historyTimeLimit", &AbstractInputController::historyTimeLimit))

}  // namespace arbook
