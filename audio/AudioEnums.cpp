/*
 * Searches the enumeration's entries for a channel's name; a value of 7, having no entry, gives
 * "7".
 */
#include "audio/AudioEnums.h"

namespace arbook {

std::string toString(Channel channel) {
  for (const auto& [name, value] : eng::EnumTraits<Channel>::entries)
    if (value == channel) return name;
  return std::to_string(static_cast<std::int32_t>(channel));
}

}  // namespace arbook
