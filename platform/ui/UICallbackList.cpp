/*
 * Keeps an ordered list of code callbacks and scene-data bindings and calls them in turn. Removal
 * marks an entry, and compact erases marked ones once no run is in progress, so indexes stay valid
 * while callbacks change the list. Both execute methods go through run, which hands bindings to
 * invokeBinding to find the target's handler and fill in a passed value. The field codec saves and
 * reloads the bindings alone.
 */
#include "platform/ui/UICallbackList.h"

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook::ui {

using eng::Json;

namespace {

// Resolves the sender's own path to the sender itself, so two objects with the same path cannot
// be confused; every other path resolves as usual.
class SenderRefContext : public eng::GlobalRefContext {
 public:
  SenderRefContext(std::string path, eng::ObjectRef sender)
      : path_(std::move(path)), sender_(sender) {}
  eng::ObjectRef object(std::string_view path) override {
    if (sender_ && path == path_) return sender_;
    return GlobalRefContext::object(path);
  }

 private:
  std::string path_;
  eng::ObjectRef sender_;
};

void invokeBinding(const eng::EventBinding& b, const Json& value, eng::ObjectRef sender) {
  eng::Component* c = b.target.get();
  if (!c) {
    eng::Log::warning("Event binding to " + b.method + ": the target is missing");
    return;
  }
  Json args = b.args;
  bool noArgs = args.is_null() || (args.is_array() && args.empty());
  // A bare value counts as one argument: "Diet" gives 1, ["a", "b"] gives 2, null or [] gives 0.
  const std::size_t argCount = noArgs ? 0 : args.is_array() ? args.size() : 1;
  const eng::HandlerInfo* handler =
      c->classInfo() ? c->classInfo()->findHandler(b.method, argCount) : nullptr;
  if (!handler) {
    eng::Log::warning("Event binding: " + c->className() + " has no handler " + b.method);
    return;
  }
  // Wrapping the value in an array makes it exactly one argument, even when it is an array itself.
  if (noArgs && handler->argTypes.size() == 1 && !value.is_null()) args = Json::array({value});
  SenderRefContext refs(sender ? eng::refPath(sender) : std::string(), sender);
  try {
    handler->call(*c, args, refs);
  } catch (const std::exception& e) {
    eng::Log::error(c->className() + "." + b.method + ": " + e.what());
  }
}

}  // namespace

CallbackId UICallbackList::add(std::function<void()> callback, bool oneShot) {
  Entry e;
  // Ids count up from 1 and are not reused, so an old id cannot remove a later entry.
  e.id = ++lastId_;
  e.callback = std::move(callback);
  e.oneShot = oneShot;
  entries_.push_back(std::move(e));
  return lastId_;
}

CallbackId UICallbackList::add(eng::EventBinding binding, bool oneShot) {
  Entry e;
  e.id = ++lastId_;
  e.binding = std::move(binding);
  e.oneShot = oneShot;
  entries_.push_back(std::move(e));
  return lastId_;
}

void UICallbackList::remove(CallbackId id) {
  for (Entry& e : entries_)
    if (e.id == id) e.removed = true;
  compact();
}

CallbackId UICallbackList::set(std::function<void()> callback, bool oneShot) {
  clear();
  return add(std::move(callback), oneShot);
}

void UICallbackList::removeBindings() {
  for (Entry& e : entries_)
    if (e.binding) e.removed = true;
  compact();
}

void UICallbackList::clear() {
  for (Entry& e : entries_) e.removed = true;
  compact();
}

std::size_t UICallbackList::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void UICallbackList::execute(const Json& value) {
  run(value, eng::ObjectRef());
}

void UICallbackList::executeWithObject(eng::ObjectRef sender) {
  // The path lets the sender travel as a JSON value; the sender goes along so that the path
  // resolves to this very object.
  run(sender ? Json(eng::refPath(sender)) : Json(nullptr), sender);
}

void UICallbackList::run(const Json& value, eng::ObjectRef sender) {
  // A counter, not a flag: a callback may run the list again, and the inner run must not compact
  // under the outer loop.
  ++running_;
  // Entries added while running sit beyond n and wait for the next run.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].removed) continue;
    // Marked before the call, so a nested run does not call it a second time.
    if (entries_[i].oneShot) entries_[i].removed = true;
    if (entries_[i].callback) {
      std::function<void()> call = entries_[i].callback;  // the call may change the list
      try {
        call();
      } catch (const std::exception& e) {
        eng::Log::error(std::string("UI callback: ") + e.what());
      }
    } else if (entries_[i].binding) {
      // Copied because a handler that adds an entry may reallocate entries_ and leave a reference
      // dangling.
      eng::EventBinding binding = *entries_[i].binding;
      invokeBinding(binding, value, sender);
    }
  }
  --running_;
  compact();
}

void UICallbackList::compact() {
  if (running_ > 0) return;
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
      entries_.end());
}

}  // namespace arbook::ui

namespace eng {

Json FieldCodec<arbook::ui::UICallbackList>::toJson(const arbook::ui::UICallbackList& list) {
  Json out = Json::array();
  for (const auto& e : list.entries()) {
    // Code callbacks are not written to scene data, nor are entries removed during a run that is
    // still in progress.
    if (e.removed || !e.binding) continue;
    Json j = FieldCodec<EventBinding>::toJson(*e.binding);
    if (e.oneShot) j["oneShot"] = true;
    out.push_back(std::move(j));
  }
  return out;
}

void FieldCodec<arbook::ui::UICallbackList>::fromJson(const Json& j,
                                                      arbook::ui::UICallbackList& list,
                                                      RefContext& refs) {
  if (!j.is_array()) throw FieldError("expected a list of event bindings, got " + j.dump());
  // All items are parsed before the list is touched, so a bad one throws and leaves the old
  // bindings in place.
  std::vector<std::pair<EventBinding, bool>> bindings;
  for (const Json& item : j) {
    EventBinding binding;
    FieldCodec<EventBinding>::fromJson(item, binding, refs);
    // A string item has no keys and value() would throw on it, so oneShot is read from objects
    // only.
    bindings.emplace_back(std::move(binding), item.is_object() && item.value("oneShot", false));
  }
  // Callbacks added by code stay (with their ids); the bindings are replaced.
  list.removeBindings();
  for (auto& [binding, oneShot] : bindings) list.add(std::move(binding), oneShot);
}

}  // namespace eng
