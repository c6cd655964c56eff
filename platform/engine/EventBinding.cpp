/*
 * Calls component handlers by name for widgets and converts such bindings to and from JSON.
 * Reading resolves the target and checks the handler; each call looks the method up again through
 * the registry. Failures while calling become log lines, so one broken binding does not stop the
 * rest of a list.
 */
#include "platform/engine/EventBinding.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace eng {

void EventBinding::invoke() const {
  Component* c = target.get();
  if (!c) {
    Log::warning("Event binding to " + method + ": the target is missing");
    return;
  }
  // The arguments stay raw JSON until now, so any paths in them resolve against the scene as it is
  // at call time.
  GlobalRefContext refs;
  try {
    if (!Registry::callHandler(*c, method, args, refs))
      Log::warning("Event binding: " + c->className() + " has no handler " + method);
  } catch (const std::exception& e) {
    Log::error(c->className() + "." + method + ": " + e.what());
  }
}

void invokeAll(const EventList& list) {
  EventList copy = list;  // a handler may change the list it was called from
  for (const EventBinding& b : copy) b.invoke();
}

Json FieldCodec<EventBinding>::toJson(const EventBinding& b) {
  return {{"target", b.target ? Json(refPath(b.target.get())) : Json(nullptr)},
          {"method", b.method},
          {"args", b.args}};
}

void FieldCodec<EventBinding>::fromJson(const Json& j, EventBinding& b, RefContext& refs) {
  std::string target;
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    std::size_t dot = s.rfind('.');
    std::size_t colon = s.rfind(':');
    // The last dot must follow the last colon: "@A.b:Panel" is refused, since its dot belongs to
    // the path.
    if (dot == std::string::npos || colon == std::string::npos || dot < colon)
      throw FieldError("expected \"@Path:Class.Method\", got " + j.dump());
    target = s.substr(0, dot);
    b.method = s.substr(dot + 1);
    b.args = Json::array();
  } else if (j.is_object() && j.contains("target") && j.contains("method")) {
    target = j["target"].get<std::string>();
    b.method = j["method"].get<std::string>();
    b.args = j.value("args", Json::array());
  } else {
    throw FieldError("expected an event binding, got " + j.dump());
  }
  Component* c =
      resolveComponentPath(target, refs, typeid(Component), [](Component*) { return true; });
  // Checked while reading, so a misspelt method fails with the data and not when the widget fires.
  if (!c->classInfo() || !c->classInfo()->findHandler(b.method))
    throw FieldError(c->className() + " has no handler \"" + b.method + "\"");
  b.target = Ref<Component>(c);
}

}  // namespace eng
