/*
 * Turns a time into an eased value by finding the two neighbouring keys and blending them with a
 * cubic. The constructor sorts the keys, and evaluate relies on that order for its end checks and
 * its binary search. The field codec reads a preset name or a key array into a curve and writes a
 * curve back as keys.
 */
#include "platform/ui/TweenCurve.h"

#include <algorithm>

namespace arbook::ui {

TweenCurve::TweenCurve() : keys_{{0, 0, 1, 1}, {1, 1, 1, 1}} {}

TweenCurve::TweenCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given, so two inner keys at 0.5 with
  // values 0 and 1 make a jump from 0 to 1 there.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

TweenCurve TweenCurve::linear() {
  return TweenCurve();
}
TweenCurve TweenCurve::easeIn() {
  // The end slopes 0 and 2 reduce the cubic to t * t, so 0.5 gives 0.25.
  return TweenCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});
}
TweenCurve TweenCurve::easeOut() {
  return TweenCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
}
TweenCurve TweenCurve::easeInOut() {
  return TweenCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}
TweenCurve TweenCurve::constant(float value) {
  return TweenCurve({{0, value, 0, 0}, {1, value, 0, 0}});
}

float TweenCurve::evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than t; the key before it starts the segment. The end checks above
  // are what keep next off begin and end.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const CurveKey& k) { return time < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (t - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis; the tangents are slopes per unit of time, so they scale with the span.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool TweenCurve::operator==(const TweenCurve& other) const {
  if (keys_.size() != other.keys_.size()) return false;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const CurveKey &a = keys_[i], &b = other.keys_[i];
    if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent ||
        a.outTangent != b.outTangent)
      return false;
  }
  return true;
}

}  // namespace arbook::ui

namespace eng {

using arbook::ui::CurveKey;
using arbook::ui::TweenCurve;

Json FieldCodec<TweenCurve>::toJson(const TweenCurve& curve) {
  Json keys = Json::array();
  // Presets are written as plain keys: EaseIn comes out as [[0, 0, 0, 0], [1, 1, 2, 2]].
  for (const CurveKey& k : curve.keys())
    keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return keys;
}

void FieldCodec<TweenCurve>::fromJson(const Json& j, TweenCurve& curve, RefContext&) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if (name == "Linear")
      curve = TweenCurve::linear();
    else if (name == "EaseIn")
      curve = TweenCurve::easeIn();
    else if (name == "EaseOut")
      curve = TweenCurve::easeOut();
    else if (name == "EaseInOut")
      curve = TweenCurve::easeInOut();
    else
      throw FieldError("unknown curve \"" + name + "\" (Linear, EaseIn, EaseOut, EaseInOut)");
    return;
  }
  if (!j.is_array() || j.empty())
    throw FieldError("expected a curve preset or keys, got " + j.dump());
  // Keys gather in a local list, so a bad key throws before the curve changes.
  std::vector<CurveKey> keys;
  for (const Json& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
      throw FieldError("a curve key is [time, value] or [time, value, in, out], got " + k.dump());
    for (const Json& n : k)
      if (!n.is_number()) throw FieldError("a curve key holds numbers, got " + k.dump());
    // Two-number keys get flat tangents, so [[0, 0], [1, 1]] eases in and out instead of running
    // straight: 0.25 gives 0.15625.
    CurveKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
    if (k.size() == 4) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
    keys.push_back(key);
  }
  curve = TweenCurve(std::move(keys));
}

}  // namespace eng
