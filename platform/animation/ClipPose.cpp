/*
 * Reads and writes keyframe curves, samples them at a normalised time and mixes the samples into
 * child transforms. PoseMixer works in two steps: add() is called once per playing clip and sums
 * weighted samples per transform, then apply() divides the sums by their weights, writes the local
 * poses and empties the mixer for the next update.
 */
#include "platform/animation/ClipPose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace eng {

namespace {

std::vector<PoseKey> readKeys(const Json& keys, const std::string& what) {
  if (!keys.is_array() || keys.empty())
    throw FieldError(what + " needs a list of [time, x, y, z] keys");
  std::vector<PoseKey> out;
  for (const Json& k : keys) {
    if (!k.is_array() || k.size() != 4)
      throw FieldError(what + ": a key is [time, x, y, z], got " + k.dump());
    for (const Json& n : k)
      if (!n.is_number() || !std::isfinite(n.get<double>()))
        throw FieldError(what + ": a key holds numbers, got " + k.dump());
    PoseKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
    if (!(key.time >= 0 && key.time <= 1))
      throw FieldError(what + ": key time " + k[0].dump() + " is outside 0..1");
    out.push_back(key);
  }
  // Stable, so keys sharing a time keep their listed order. Two keys at 0.5 thus make a jump:
  // sampling at 0.5 gives the first, and just after it the second is the start of the span.
  std::stable_sort(out.begin(), out.end(),
                   [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
  return out;
}

Json writeKeys(const std::vector<PoseKey>& keys) {
  Json out = Json::array();
  for (const PoseKey& k : keys) out.push_back({k.time, k.value.x, k.value.y, k.value.z});
  return out;
}

// The two keys around time and how far between them it lies.
struct Span {
  const PoseKey* a;
  const PoseKey* b;
  float t;
};
// Needs at least one key. With keys at 0, 0.5 and 1, time 0.6 gives the second and third keys and
// t = (0.6 - 0.5) / 0.5 = 0.2.
Span spanAt(const std::vector<PoseKey>& keys, float time) {
  if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
  if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
  // Stays in range because time is below the last key's time here, so the scan stops at the last
  // key at the latest.
  std::size_t i = 0;
  while (keys[i + 1].time < time) ++i;
  float gap = keys[i + 1].time - keys[i].time;
  return {&keys[i], &keys[i + 1], gap > 0 ? (time - keys[i].time) / gap : 1.0f};
}

}  // namespace

TransformCurve TransformCurve::fromJson(const Json& d) {
  if (!d.is_object() || !d.contains("path") || !d["path"].is_string())
    throw FieldError("a pose curve needs a \"path\", got " + d.dump());
  TransformCurve c;
  c.path = d["path"].get<std::string>();
  if (d.contains("position")) c.position = readKeys(d["position"], "curve \"" + c.path + "\"");
  if (d.contains("rotation")) c.rotation = readKeys(d["rotation"], "curve \"" + c.path + "\"");
  if (c.position.empty() && c.rotation.empty())
    throw FieldError("curve \"" + c.path + "\" has neither position nor rotation keys");
  return c;
}

Json TransformCurve::toJson() const {
  Json j{{"path", path}};
  // An empty list is left out, since readKeys() rejects one when the curve is loaded again.
  if (!position.empty()) j["position"] = writeKeys(position);
  if (!rotation.empty()) j["rotation"] = writeKeys(rotation);
  return j;
}

glm::vec3 TransformCurve::positionAt(float time) const {
  Span s = spanAt(position, time);
  return glm::mix(s.a->value, s.b->value, s.t);
}

// Slerp works on the converted orientations, not the angles: keys of 0 and 270 degrees on one axis
// turn 90 degrees backwards, and a full turn needs keys in between.
glm::quat TransformCurve::rotationAt(float time) const {
  Span s = spanAt(rotation, time);
  return glm::slerp(eulerDegreesToQuat(s.a->value), eulerDegreesToQuat(s.b->value), s.t);
}

// Searches by transform, so different paths that reach one child share a sum. The reference holds
// only until the next call, which may grow parts_.
PoseMixer::Part& PoseMixer::partFor(Transform& t) {
  for (Part& p : parts_)
    if (p.transform == &t) return p;
  parts_.push_back({&t});
  return parts_.back();
}

void PoseMixer::add(const std::vector<TransformCurve>& curves, float cycleTime, float weight,
                    Transform& animated) {
  if (weight <= 0) return;
  for (const TransformCurve& c : curves) {
    Transform* target = animated.find(c.path);
    // A curve whose path finds no child is skipped and the others still apply.
    if (!target) continue;
    Part& p = partFor(*target);
    if (!c.position.empty()) {
      p.position += c.positionAt(cycleTime) * weight;
      p.positionWeight += weight;
    }
    if (!c.rotation.empty()) {
      glm::quat q = c.rotationAt(cycleTime);
      glm::vec4 v(q.x, q.y, q.z, q.w);
      // q and -q are one rotation: sum them on one side so they do not cancel.
      if (p.rotationWeight > 0 && glm::dot(v, p.rotation) < 0) v = -v;
      p.rotation += v * weight;
      p.rotationWeight += weight;
    }
  }
}

void PoseMixer::apply() {
  for (const Part& p : parts_) {
    if (p.positionWeight > 0) {
      glm::vec3 mixed = p.position / p.positionWeight;
      // Weights of 0.25 and 0.25 average the two clips evenly, then move the child half way from
      // its current position. Sums above 1 are capped so the pose does not overshoot the mix.
      float share = std::min(p.positionWeight, 1.0f);
      p.transform->setLocalPosition(glm::mix(p.transform->localPosition(), mixed, share));
    }
    // A zero sum has no direction, and normalizing it would give NaN.
    if (p.rotationWeight > 0 && glm::length(p.rotation) > 0) {
      glm::vec4 n = glm::normalize(p.rotation);
      // The quaternion constructor takes w first, while the summed vector holds it last.
      glm::quat mixed(n.w, n.x, n.y, n.z);
      float share = std::min(p.rotationWeight, 1.0f);
      p.transform->setLocalRotation(glm::slerp(p.transform->localRotation(), mixed, share));
    }
  }
  parts_.clear();
}

}  // namespace eng
