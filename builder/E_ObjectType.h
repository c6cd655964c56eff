#pragma once
// The exchangeable parts of a customisable object, as the save format, the gestures and the
// customisation panel name them.
#include <cstdint>

#include "platform/engine/FieldCodec.h"

namespace arbook {

enum class E_ObjectType : std::int32_t {
  BODY = 0,
  EYES = 1,
  MANE = 2,
  TAIL = 3,
  MARK = 4,
  HORN = 5,
  WINGS = 6,
  PAINT = 7,
};

}  // namespace arbook

ARBOOK_ENUM(arbook::E_ObjectType, {"BODY", arbook::E_ObjectType::BODY},
            {"EYES", arbook::E_ObjectType::EYES}, {"MANE", arbook::E_ObjectType::MANE},
            {"TAIL", arbook::E_ObjectType::TAIL}, {"MARK", arbook::E_ObjectType::MARK},
            {"HORN", arbook::E_ObjectType::HORN}, {"WINGS", arbook::E_ObjectType::WINGS},
            {"PAINT", arbook::E_ObjectType::PAINT})
