#pragma once
// A number that always lies in 0..1: assigning clamps it (sprite fill amounts, slider values).
// Scene data and scenarios write it as a plain number; out-of-range values are clamped too.
#include <algorithm>
#include <cmath>

#include "platform/engine/FieldCodec.h"

namespace arbook::ui {

class UnitInterval {
 public:
  UnitInterval(float value = 0) : value_(clamp(value)) {}  // NOLINT: a number converts
  UnitInterval& operator=(float value) {
    value_ = clamp(value);
    return *this;
  }
  operator float() const { return value_; }  // NOLINT
  float value() const { return value_; }

 private:
  // NaN counts as 0, so the value is always a real number in range.
  static float clamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
  float value_;
};

}  // namespace arbook::ui

template <>
struct eng::FieldCodec<arbook::ui::UnitInterval> {
  static std::string typeName() { return "float 0..1"; }
  static Json toJson(const arbook::ui::UnitInterval& v) { return v.value(); }
  static void fromJson(const Json& j, arbook::ui::UnitInterval& v, RefContext&) {
    if (!j.is_number()) throw FieldError("expected a number from 0 to 1, got " + j.dump());
    v = j.get<float>();
  }
};
