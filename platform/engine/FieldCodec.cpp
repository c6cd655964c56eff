/*
 * Turns reference paths into live objects and components, and back into text. Every component path
 * passes through resolveComponentPath, which asks the given RefContext to find the owner and then
 * tests the type. A path that does not resolve ends in a FieldError, not a null result.
 */
#include "platform/engine/FieldCodec.h"

#include <cxxabi.h>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace eng {

namespace {
std::string_view stripAt(std::string_view path) {
  if (!path.empty() && path.front() == '@') path.remove_prefix(1);
  return path;
}
}  // namespace

Component* RefContext::component(std::string_view path, std::string_view className) {
  // "Root/Child:Class" or "Root/Child:Class#2"
  ObjectRef owner = object(path);
  SceneObject* o = owner.get();
  // GlobalRefContext throws by itself; this covers a context that returns an empty reference
  // instead.
  if (!o) throw FieldError("no object at \"" + std::string(path) + "\"");
  std::string name(className);
  int index = 0;
  if (auto hash = name.find('#'); hash != std::string::npos) {
    index = std::atoi(name.c_str() + hash + 1);
    name.resize(hash);
  }
  // The index drops only on components of the class, since && stops earlier for others. With
  // "Class#1" the first match lowers it from 1 to 0 and the second is returned.
  for (auto& c : o->components())
    if (c->classInfo() && c->classInfo()->isA(name) && index-- == 0) return c.get();
  throw FieldError("no component " + std::string(className) + " on \"" + std::string(path) + "\"");
}

ObjectRef GlobalRefContext::object(std::string_view path) {
  ObjectRef r = Engine::current().findPath(stripAt(path));
  if (!r) throw FieldError("no object at \"" + std::string(path) + "\"");
  return r;
}

// A gone object gives an empty string, so codecs test the reference first and write null
// themselves.
std::string refPath(ObjectRef ref) {
  SceneObject* o = ref.get();
  return o ? "@" + o->path() : std::string();
}

std::string refPath(const Component* c) {
  if (!c) return {};
  return "@" + c->sceneObject().path() + ":" + c->className();
}

std::string classNameOfType(const std::type_info& type) {
  if (const ClassInfo* info = Registry::instance().find(std::type_index(type))) return info->name;
  int status = 0;
  // The demangled text is allocated with malloc: copy it before the free below. On failure the raw
  // type name is used.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

Component* resolveComponentPath(const Json& j, RefContext& refs, const std::type_info& wanted,
                                bool (*isWanted)(Component*)) {
  if (!j.is_string()) throw FieldError("expected a component path, got " + j.dump());
  std::string path = j.get<std::string>();
  std::size_t colon = path.rfind(':');
  Component* c = nullptr;
  if (colon != std::string::npos) {
    c = refs.component(path.substr(0, colon), path.substr(colon + 1));
  } else {
    ObjectRef owner = refs.object(path);
    for (auto& candidate : owner->components())
      if (isWanted(candidate.get())) {
        c = candidate.get();
        break;
      }
    if (!c) throw FieldError("no component " + classNameOfType(wanted) + " on \"" + path + "\"");
  }
  // Needed for the branch with a class name, which picks by registered name and knows nothing of
  // the wanted C++ type.
  if (!isWanted(c)) throw FieldError("\"" + path + "\" is not a " + classNameOfType(wanted));
  return c;
}

}  // namespace eng
