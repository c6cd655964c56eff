#pragma once
// The first object with a tag whose own active flags are set all the way up. Unlike findWithTag it
// also finds the objects of a scene that is still waking up (a parent wakes before its children
// are marked active), so components can take tagged objects on creation.
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace eng {

ObjectRef findTagged(std::string_view tag);

// The component of type T on that object, or none.
template <class T>
T* onTagged(std::string_view tag) {
  ObjectRef tagged = findTagged(tag);
  return tagged ? tagged->getComponent<T>() : nullptr;
}

}  // namespace eng
