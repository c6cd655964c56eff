/*
 * Holds lists of the enabled solvers and modifiers and runs them at two points of the frame.
 * Components add and remove themselves through current(), and animate() undoes the last solve
 * before afterUpdates() builds the next one on the fresh pose. Modifiers go first because the body
 * solver uses up and clears the offsets they write; look-at solvers go last so that they aim from
 * the body's final pose.
 */
#include "platform/ik/IKSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ik/FullBodyBipedIK.h"
#include "platform/ik/LookAtIK.h"
#include "platform/ik/OffsetAmplifier.h"

namespace arbook::ik {

IKSystem* IKSystem::current_ = nullptr;

IKSystem::IKSystem(eng::Engine&) {
  current_ = this;
}

IKSystem::~IKSystem() {
  // A newer system may have taken over as current; destroying an older one must not clear it.
  if (current_ == this) current_ = nullptr;
}

IKSystem* IKSystem::current() {
  return current_;
}

template <class T>
void IKSystem::add(std::vector<eng::Ref<T>>& list, T& s) {
  eng::Ref<T> ref(s);
  // Adding twice keeps one entry, so a solver doesn't run twice in a frame.
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void IKSystem::remove(std::vector<eng::Ref<T>>& list, T& s) {
  list.erase(std::remove(list.begin(), list.end(), eng::Ref<T>(s)), list.end());
}

void IKSystem::add(LookAtIK& s) {
  add(lookAts_, s);
}
void IKSystem::remove(LookAtIK& s) {
  remove(lookAts_, s);
}
void IKSystem::add(FullBodyBipedIK& s) {
  add(bodies_, s);
}
void IKSystem::remove(FullBodyBipedIK& s) {
  remove(bodies_, s);
}
void IKSystem::add(OffsetAmplifier& s) {
  add(modifiers_, s);
}
void IKSystem::remove(OffsetAmplifier& s) {
  remove(modifiers_, s);
}

void IKSystem::animate(double) {
  for (auto& s : bodies_)
    if (FullBodyBipedIK* b = s.get()) b->fixTransforms();
  for (auto& s : lookAts_)
    if (LookAtIK* l = s.get()) l->fixTransforms();
}

void IKSystem::afterUpdates() {
  float dt = eng::Time::deltaTime();
  // Copies: a solver may enable or disable another.
  for (auto s : std::vector<eng::Ref<OffsetAmplifier>>(modifiers_))
    if (OffsetAmplifier* m = s.get(); m && m->isActiveAndEnabled()) m->modify(dt);
  for (auto s : std::vector<eng::Ref<FullBodyBipedIK>>(bodies_))
    if (FullBodyBipedIK* b = s.get(); b && b->isActiveAndEnabled()) b->solve();
  for (auto s : std::vector<eng::Ref<LookAtIK>>(lookAts_))
    if (LookAtIK* l = s.get(); l && l->isActiveAndEnabled()) l->solve();
}

}  // namespace arbook::ik
