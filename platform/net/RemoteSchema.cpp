#include "platform/net/RemoteSchema.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

namespace eng::net {

std::string RemoteSchema::sceneKind(std::string_view scene, NetworkId sceneId) {
  return "scene:" + std::string(scene) + "#" + std::to_string(sceneId);
}

void RemoteSchema::add(const std::string& kind, int callId, RemoteSignature signature) {
  // The first registration of an id on a kind wins, as it does when the call is delivered.
  kinds_[kind].emplace(callId, std::move(signature));
}

void RemoteSchema::addClass(const std::string& kind, std::string_view className) {
  kinds_[kind];
  const ClassInfo* info = Registry::instance().find(className);
  if (!info) return;
  // Most derived first, so a class that re-registers a base's id keeps its own signature.
  for (const ClassInfo* c = info; c; c = c->base())
    for (const RemoteCallInfo& r : c->remoteCalls) add(kind, r.id, {r.name, r.argTypes, r.sender});
}

bool RemoteSchema::hasKind(std::string_view kind) const {
  return kinds_.find(kind) != kinds_.end();
}

const RemoteSignature* RemoteSchema::find(std::string_view kind, int callId) const {
  auto k = kinds_.find(kind);
  if (k == kinds_.end()) return nullptr;
  auto c = k->second.find(callId);
  return c == k->second.end() ? nullptr : &c->second;
}

void RemoteSchema::addTemplateTree(const std::string& kind, const nlohmann::json& description) {
  kinds_[kind];
  if (!description.is_object()) return;
  if (auto cs = description.find("components"); cs != description.end() && cs->is_array())
    for (const auto& c : *cs)
      if (c.is_object() && c.contains("class") && c["class"].is_string())
        addClass(kind, c["class"].get<std::string>());
  if (auto ch = description.find("children"); ch != description.end() && ch->is_array())
    for (const auto& child : *ch) addTemplateTree(kind, child);
}

namespace {
int sceneIdOf(const nlohmann::json& object) {
  auto cs = object.find("components");
  if (cs == object.end() || !cs->is_array()) return 0;
  for (const auto& c : *cs) {
    if (!c.is_object() || c.value("class", "") != "NetworkedObject") continue;
    auto fields = c.find("fields");
    if (fields != c.end() && fields->is_object() && fields->contains("sceneId") &&
        (*fields)["sceneId"].is_number_integer())
      return (*fields)["sceneId"].get<int>();
  }
  return 0;
}
}  // namespace

RemoteSchema RemoteSchema::fromContent(ResourceStore& resources, const std::string& creationFolder,
                                       const std::vector<std::string>& scenes) {
  RemoteSchema schema;
  std::string folder = creationFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  for (const std::string& path : resources.list(folder))
    if (auto description = resources.loadJson(path)) schema.addTemplateTree(path, *description);

  for (const std::string& scene : scenes) {
    auto doc = resources.loadJson("scenes/" + scene);
    if (!doc || !doc->contains("objects")) continue;
    std::vector<const nlohmann::json*> stack;
    for (const auto& o : (*doc)["objects"]) stack.push_back(&o);
    while (!stack.empty()) {
      const nlohmann::json& o = *stack.back();
      stack.pop_back();
      if (!o.is_object()) continue;
      if (int id = sceneIdOf(o); id > 0 && static_cast<NetworkId>(id) <= kLastSceneId) {
        std::string kind = sceneKind(scene, static_cast<NetworkId>(id));
        for (const auto& c : o["components"])
          if (c.is_object() && c.contains("class") && c["class"].is_string())
            schema.addClass(kind, c["class"].get<std::string>());
      }
      if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (const auto& child : *ch) stack.push_back(&child);
    }
  }
  return schema;
}

}  // namespace eng::net
