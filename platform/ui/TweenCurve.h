#pragma once
// The easing curve of a tween: keys of (time, value, in-tangent, out-tangent) joined by cubic
// Hermite segments, evaluated for a time in 0..1 (times outside the keys take the end values).
// The default curve is the straight line from (0, 0) to (1, 1).
//
// In scene data: a preset name ("Linear", "EaseIn", "EaseOut", "EaseInOut") or an array of keys,
// each [time, value] or [time, value, inTangent, outTangent]:  "animationCurve": [[0, 0, 0, 2], [1,
// 1]]
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace arbook::ui {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class TweenCurve {
 public:
  TweenCurve();  // linear
  explicit TweenCurve(std::vector<CurveKey> keys);
  static TweenCurve linear();
  static TweenCurve easeIn();
  static TweenCurve easeOut();
  static TweenCurve easeInOut();
  static TweenCurve constant(float value);

  float evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool operator==(const TweenCurve& other) const;

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace arbook::ui

template <>
struct eng::FieldCodec<arbook::ui::TweenCurve> {
  static std::string typeName() { return "curve"; }
  static Json toJson(const arbook::ui::TweenCurve& curve);
  static void fromJson(const Json& j, arbook::ui::TweenCurve& curve, RefContext&);
};
