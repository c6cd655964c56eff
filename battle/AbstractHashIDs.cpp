/*
 * Rebuilds the name table on creation, clearing it before Init so that no earlier entry survives,
 * and answers lookups.
 */
#include "battle/AbstractHashIDs.h"

#include "platform/engine/Log.h"

namespace arbook {

void AbstractHashIDs::Awake() {
  hashes.clear();
  Init();
}

int AbstractHashIDs::GetHashID(const std::string& name) const {
  auto it = hashes.find(name);
  if (it != hashes.end()) return it->second;
  eng::Log::error("No hash id for the key \"" + name + "\"");
  return 0;
}

}  // namespace arbook
