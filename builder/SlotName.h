#pragma once
// How a save slot is named and shown: the slots are a base name followed by 1, 2, ...; buttons and
// the panel show the name with the base "RobotSave" replaced by "0" (slot 3 reads 03, slot 10
// reads 010).
#include <string>

namespace arbook {

inline std::string slotName(const std::string& base, int number) {
  return base + std::to_string(number);
}

inline std::string slotLabel(std::string name) {
  static const std::string base = "RobotSave";
  for (std::size_t at = name.find(base); at != std::string::npos; at = name.find(base, at + 1))
    name.replace(at, base.size(), "0");
  return name;
}

}  // namespace arbook
