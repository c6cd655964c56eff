/*
 * Formats an input command as one readable line with its button, time, window and active state.
 */
#include "battle/InputCommand.h"

#include <sstream>

namespace arbook {

std::string InputCommand::ToString() const {
  std::ostringstream out;
  out << buttonName << " at " << timestamp << " with a window of " << timeWindow
      << "[sec]. Active: " << (active ? "True" : "False");
  return out.str();
}

}  // namespace arbook
