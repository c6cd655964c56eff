#pragma once
// The callback lists of the widgets and tweens (a button's click list, a toggle's change list, a
// tween's on-finished list). An entry is either a binding from scene data ("@Path:Class.Method"
// with arguments) or a callback added by code; either can be one-shot (removed after its first
// call). Changing the list while it runs is safe: an entry removed during a run is not called, one
// added during a run is first called on the next run.
//
// A widget may pass its value along (a toggle its state, a slider its value, a button its own
// object): a binding that gives no arguments to a handler taking exactly one receives that value.
//
// In scene data a list is an array of bindings; an entry may add "oneShot": true:
//   "onClick": ["@Panels:InformationPanelTweens.OnInfoPanel", {"target": "@Menu:Menu",
//               "method": "Open", "args": ["Diet"], "oneShot": true}]
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/EventBinding.h"
#include "platform/engine/FieldCodec.h"

namespace arbook::ui {

using CallbackId = std::uint64_t;

class UICallbackList {
 public:
  // A callback from code; returns the id that removes it.
  CallbackId add(std::function<void()> callback, bool oneShot = false);
  // A binding (from scene data or built in code).
  CallbackId add(eng::EventBinding binding, bool oneShot = false);
  void remove(CallbackId id);
  // Replaces every entry by this one callback.
  CallbackId set(std::function<void()> callback, bool oneShot = false);
  void clear();
  void removeBindings();
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // Calls every entry in order, then drops the one-shot ones that ran. The value (if any) goes to
  // bindings without arguments whose handler takes one argument.
  void execute(const eng::Json& value = nullptr);
  // Like execute(), passing a scene object as the value.
  void executeWithObject(eng::ObjectRef sender);

  struct Entry {
    CallbackId id = 0;
    std::function<void()> callback;
    std::optional<eng::EventBinding> binding;
    bool oneShot = false;
    bool removed = false;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void run(const eng::Json& value, eng::ObjectRef sender);
  void compact();

  std::vector<Entry> entries_;
  CallbackId lastId_ = 0;
  int running_ = 0;
};

}  // namespace arbook::ui

template <>
struct eng::FieldCodec<arbook::ui::UICallbackList> {
  static std::string typeName() { return "callback list"; }
  static Json toJson(const arbook::ui::UICallbackList& list);
  static void fromJson(const Json& j, arbook::ui::UICallbackList& list, RefContext& refs);
};
