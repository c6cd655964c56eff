#pragma once
// The order in which tables and grids lay out their children.
#include <functional>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Transform.h"

namespace arbook::ui {

// None: hierarchy order; Alphabetic: by object name (plain text order, so "10" before "2");
// Horizontal: by local x; Vertical: top to bottom by local y; Custom: the table's or grid's own.
enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

using ChildComparer = std::function<bool(const eng::Transform* a, const eng::Transform* b)>;

// The children of a transform to lay out: active ones only with hideInactive, in sorted order.
std::vector<eng::Transform*> childrenToLayOut(const eng::Transform& parent, bool hideInactive,
                                              Sorting sorting, const ChildComparer& custom);

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::Sorting, {"None", arbook::ui::Sorting::None},
            {"Alphabetic", arbook::ui::Sorting::Alphabetic},
            {"Horizontal", arbook::ui::Sorting::Horizontal},
            {"Vertical", arbook::ui::Sorting::Vertical}, {"Custom", arbook::ui::Sorting::Custom})
