#pragma once
// The registry binds, per component class, its name, its fields (name, type, default) and its
// handlers (operations called by UI events, named messages, delayed calls and scenarios). Scene
// loading, templates, scenarios and `arbook components` all go through it.
//
// Registering a class is one block beside it, in its source file, and its name in the list of its
// library's module registration (see platform/engine/ModuleRegistration.h):
//
//   REGISTER_COMPONENT(HotSpotSelector,
//     field("hotSpots", &HotSpotSelector::hotSpots),
//     handler("OnShowHotSpots", &HotSpotSelector::OnShowHotSpots));
//
// Remote-call handlers (platform/engine/RemoteCall.h) are registered the same way, under their id:
//   remoteCall(17, "RFC_FinishGame", &GameController::RFC_FinishGame)
//
// A class that derives from a registered class names its base so the base's fields and handlers
// are found too: REGISTER_COMPONENT_DERIVED(TweenAlpha, Tween, field(...)).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/RemoteCall.h"
#include "platform/engine/SceneObject.h"

namespace eng {

struct FieldInfo {
  std::string name;
  std::string type;
  std::function<Json(const Component&)> get;
  std::function<void(Component&, const Json&, RefContext&)> set;
};

struct HandlerInfo {
  std::string name;
  std::vector<std::string> argTypes;
  std::function<void(Component&, const Json& args, RefContext&)> call;
};

struct ClassInfo {
  std::string name;
  std::string baseName;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  std::vector<RemoteCallInfo> remoteCalls;

  const ClassInfo* base() const;
  // Searches this class, then its bases.
  const FieldInfo* findField(std::string_view field) const;
  const HandlerInfo* findHandler(std::string_view handlerName) const;
  const RemoteCallInfo* findRemoteCall(int id) const;
  // A handler name may be overloaded by its number of arguments (Show() and Show(pos)): the one
  // taking argCount arguments, else the first of that name (whose call reports the mismatch).
  const HandlerInfo* findHandler(std::string_view handlerName, std::size_t argCount) const;
  bool isA(std::string_view className) const;
  // Fields of the bases first, then this class's own.
  std::vector<const FieldInfo*> allFields() const;
  std::vector<const HandlerInfo*> allHandlers() const;
  std::vector<const RemoteCallInfo*> allRemoteCalls() const;
};

struct ClassItem {
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  std::vector<RemoteCallInfo> remoteCalls;
};

class Registry {
 public:
  static Registry& instance();

  template <class C>
  static bool add(const char* name, const char* baseName, std::vector<ClassItem> items) {
    ClassInfo info;
    info.name = name;
    info.baseName = baseName;
    info.type = typeid(C);
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
      info.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    for (ClassItem& item : items) {
      for (FieldInfo& f : item.fields) info.fields.push_back(std::move(f));
      for (HandlerInfo& h : item.handlers) info.handlers.push_back(std::move(h));
      for (RemoteCallInfo& r : item.remoteCalls) info.remoteCalls.push_back(std::move(r));
    }
    instance().insert(std::move(info));
    return true;
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  std::vector<const ClassInfo*> all() const;  // sorted by name

  // Creates a component by class name; nullptr for an unknown or abstract class.
  std::unique_ptr<Component> create(std::string_view name) const;

  // Sets one field from its JSON value; throws FieldError for an unknown field or a bad value.
  static void setField(Component& c, std::string_view field, const Json& value, RefContext& refs);
  static Json getField(const Component& c, std::string_view field);
  // Calls a handler by name; returns false when the class has no such handler.
  static bool callHandler(Component& c, std::string_view handler, const Json& args,
                          RefContext& refs);
  static bool callHandler(Component& c, std::string_view handler);

  // The default field values of a class (from a freshly made, unattached instance).
  static Json defaults(const ClassInfo& info);

 private:
  void insert(ClassInfo info);
  std::vector<std::unique_ptr<ClassInfo>> classes_;
};

// Field of a component class.
template <class C, class T>
ClassItem field(const char* name, T C::*member) {
  FieldInfo f;
  f.name = name;
  f.type = FieldCodec<T>::typeName();
  f.get = [member](const Component& c) {
    return FieldCodec<T>::toJson(static_cast<const C&>(c).*member);
  };
  f.set = [member](Component& c, const Json& value, RefContext& refs) {
    FieldCodec<T>::fromJson(value, static_cast<C&>(c).*member, refs);
  };
  return ClassItem{{std::move(f)}, {}};
}

namespace detail {
template <class... A>
std::tuple<std::decay_t<A>...> decodeArgs(const Json& args, RefContext& refs,
                                          std::string_view handlerName) {
  constexpr std::size_t n = sizeof...(A);
  std::size_t given = args.is_array() ? args.size() : (args.is_null() ? 0 : 1);
  if (given != n)
    throw FieldError("handler " + std::string(handlerName) + " takes " + std::to_string(n) +
                     " argument(s), " + std::to_string(given) + " given");
  std::tuple<std::decay_t<A>...> out;
  std::size_t i = 0;
  std::apply(
      [&](auto&... slot) {
        ((FieldCodec<std::decay_t<decltype(slot)>>::fromJson(args.is_array() ? args[i] : args, slot,
                                                             refs),
          ++i),
         ...);
      },
      out);
  return out;
}
void startRoutineOn(Component& c, Routine routine);
}  // namespace detail

// Handler of a component class: a public operation reachable by name.
template <class C, class R, class... A>
ClassItem handler(const char* name, R (C::*method)(A...)) {
  HandlerInfo h;
  h.name = name;
  h.argTypes = {FieldCodec<std::decay_t<A>>::typeName()...};
  h.call = [method, name](Component& c, const Json& args, RefContext& refs) {
    auto decoded = detail::decodeArgs<A...>(args, refs, name);
    C& self = static_cast<C&>(c);
    if constexpr (std::is_same_v<R, Routine>) {
      detail::startRoutineOn(
          c, std::apply([&](auto&&... a) { return (self.*method)(std::move(a)...); }, decoded));
    } else {
      std::apply([&](auto&&... a) { (self.*method)(std::move(a)...); }, decoded);
    }
  };
  return ClassItem{{}, {std::move(h)}};
}

// Remote-call handler of a component class: the operation the networking kit runs for call `id`
// on the component's networked object. `sender` says who may send it.
template <class C, class R, class... A>
ClassItem remoteCall(int id, const char* name, R (C::*method)(A...),
                     RemoteSender sender = RemoteSender::Anyone) {
  RemoteCallInfo r;
  r.id = id;
  r.name = name;
  r.argTypes = {remoteArgTypeOf<A>()...};
  r.sender = sender;
  r.call = [method](Component& c, const std::vector<RemoteArg>& args) {
    C& self = static_cast<C&>(c);
    auto run = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (self.*method)(remoteArgValue<A>(args[I])...);
    };
    if constexpr (std::is_same_v<R, Routine>)
      detail::startRoutineOn(c, run(std::index_sequence_for<A...>{}));
    else
      run(std::index_sequence_for<A...>{});
  };
  return ClassItem{{}, {}, {std::move(r)}};
}

}  // namespace eng

// REGISTER_COMPONENT defines the class's registration function, arbook_register_<Class>(); the
// library's module registration (Module.cpp, ARBOOK_MODULE_COMPONENTS) calls it. The function has
// C linkage so the module can name it from any namespace; class names are unique in the registry
// anyway, and a clash now shows at link time.
#define ARBOOK_REGISTER_CAT2(a, b) a##b
#define ARBOOK_REGISTER_CAT(a, b) ARBOOK_REGISTER_CAT2(a, b)
#define ARBOOK_REGISTER_FUNCTION(Class) ARBOOK_REGISTER_CAT(arbook_register_, Class)
#define ARBOOK_DEFINE_REGISTRATION(Class, BaseName, ...)                                       \
  extern "C" void ARBOOK_REGISTER_FUNCTION(Class)();                                           \
  extern "C" void ARBOOK_REGISTER_FUNCTION(Class)() {                                          \
    using namespace ::eng;                                                                     \
    ::eng::Registry::add<Class>(#Class, BaseName, std::vector<::eng::ClassItem>{__VA_ARGS__}); \
  }
#define REGISTER_COMPONENT(Class, ...) ARBOOK_DEFINE_REGISTRATION(Class, "", __VA_ARGS__)
#define REGISTER_COMPONENT_DERIVED(Class, Base, ...) \
  ARBOOK_DEFINE_REGISTRATION(Class, #Base, __VA_ARGS__)

// For a class that lives in a test or benchmark program rather than a library: registers it as the
// program starts.
#define ARBOOK_REGISTER_AT_START(Class)                                         \
  namespace {                                                                   \
  [[maybe_unused]] const bool ARBOOK_REGISTER_CAT(registered_, __LINE__) = [] { \
    ARBOOK_REGISTER_FUNCTION(Class)();                                          \
    return true;                                                                \
  }();                                                                          \
  }
#define REGISTER_PROGRAM_COMPONENT(Class, ...)       \
  ARBOOK_DEFINE_REGISTRATION(Class, "", __VA_ARGS__) \
  ARBOOK_REGISTER_AT_START(Class)
#define REGISTER_PROGRAM_COMPONENT_DERIVED(Class, Base, ...) \
  ARBOOK_DEFINE_REGISTRATION(Class, #Base, __VA_ARGS__)      \
  ARBOOK_REGISTER_AT_START(Class)
