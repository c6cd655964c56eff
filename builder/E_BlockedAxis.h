#pragma once
// The axis a pinch leaves alone, or the one a twist turns about.
#include <cstdint>

#include "platform/engine/FieldCodec.h"

namespace arbook {

enum class E_BlockedAxis : std::int32_t { NONE = 0, X = 1, Y = 2, Z = 3 };

}  // namespace arbook

ARBOOK_ENUM(arbook::E_BlockedAxis, {"NONE", arbook::E_BlockedAxis::NONE},
            {"X", arbook::E_BlockedAxis::X}, {"Y", arbook::E_BlockedAxis::Y},
            {"Z", arbook::E_BlockedAxis::Z})
