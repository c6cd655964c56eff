/*
 * Gives components short calls that are answered by their owner object or forwarded to the current
 * engine. Transform, tag and activity come from the owner; enabling, routines and delayed calls go
 * to the engine together with this component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace eng {

// Needs an owner, as do object, tag and compareTag: the pointer is used unchecked.
Transform& Component::transform() const {
  return owner_->transform();
}
ObjectRef Component::object() const {
  return owner_->ref();
}

void Component::setEnabled(bool enabled) {
  // The flag is not written here; the engine carries out the change.
  Engine::current().setComponentEnabled(*this, enabled);
}

// The owner test comes before its use, so a component without an owner simply counts as inactive,
// as does one being destroyed.
bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroying_;
}

const std::string& Component::className() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string unregistered = "Component";
  return classInfo_ ? classInfo_->name : unregistered;
}

const std::string& Component::tag() const {
  return owner_->tag();
}
bool Component::compareTag(std::string_view tag) const {
  return owner_->compareTag(tag);
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy()) return {};  // an inactive object runs no routines
  // Started in this component's name, which stopAllRoutines later hands to the engine to stop them
  // together.
  return Engine::current().startRoutine(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) {
  Engine::current().stopRoutine(handle);
}
void Component::stopAllRoutines() {
  Engine::current().stopRoutinesOf(*this);
}

void Component::invoke(std::string_view handler, float delaySeconds) {
  // Shares the engine call with invokeRepeating, with 0 in place of the repeat interval.
  Engine::current().invoke(*this, handler, delaySeconds, 0);
}
void Component::invokeRepeating(std::string_view handler, float delaySeconds, float repeatSeconds) {
  Engine::current().invoke(*this, handler, delaySeconds, repeatSeconds);
}
void Component::cancelInvoke(std::string_view handler) {
  Engine::current().cancelInvoke(*this, handler);
}
void Component::cancelInvoke() {
  Engine::current().cancelInvoke(*this, "");
}
bool Component::isInvoking(std::string_view handler) const {
  return Engine::current().isInvoking(*this, handler);
}

}  // namespace eng
