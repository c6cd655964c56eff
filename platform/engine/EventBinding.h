#pragma once
// UI event bindings: scene data names a handler to call on a component when a widget fires.
//   {"target": "@Panels/Diet:InformationPanelTweens", "method": "OnOpen", "args": [1]}
// or the short form "@Panels/Diet:InformationPanelTweens.OnOpen".
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace eng {

struct EventBinding {
  Ref<Component> target;
  std::string method;
  Json args = Json::array();

  // Calls the handler; a gone target or a missing handler is logged, never thrown.
  void invoke() const;
};

using EventList = std::vector<EventBinding>;
void invokeAll(const EventList& list);

template <>
struct FieldCodec<EventBinding> {
  static std::string typeName() { return "event binding"; }
  static Json toJson(const EventBinding& b);
  static void fromJson(const Json& j, EventBinding& b, RefContext& refs);
};

}  // namespace eng
