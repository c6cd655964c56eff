/*
 * Builds a two-level table, kind to call id to signature, and answers lookups in it. fromContent
 * fills it in two passes: templates go through addTemplateTree, which gathers a whole tree under
 * one kind, and scene entries go through addSceneObjects, which gives each networked object a kind
 * of its own. Both passes end in addClass, which climbs from a class to its bases and hands every
 * call to add. Since add keeps the first signature it gets for an id, the order in which classes
 * and components are visited decides which one counts.
 */
#include "platform/net/RemoteSchema.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

namespace eng::net {

// Scene "Lobby" with id 7 gives "scene:Lobby#7"; lookups must build the key here too, as the match
// is on the exact text.
std::string RemoteSchema::sceneKind(std::string_view scene, NetworkId sceneId) {
  return "scene:" + std::string(scene) + "#" + std::to_string(sceneId);
}

void RemoteSchema::add(const std::string& kind, int callId, RemoteSignature signature) {
  // The first registration of an id on a kind wins, as it does when the call is delivered.
  kinds_[kind].emplace(callId, std::move(signature));
}

void RemoteSchema::addClass(const std::string& kind, std::string_view className) {
  // Creates the kind even when the class is unknown or has no calls, so hasKind can tell an object
  // that takes no calls from one that is not in the content.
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

// The pointer leads into the map: later additions neither move nor replace the signature, but it
// must not outlive the schema.
const RemoteSignature* RemoteSchema::find(std::string_view kind, int callId) const {
  auto k = kinds_.find(kind);
  if (k == kinds_.end()) return nullptr;
  auto c = k->second.find(callId);
  return c == k->second.end() ? nullptr : &c->second;
}

// Children pass on the same kind, so a call declared deep in the tree is found under the root's
// path.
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

// The components of a scene entry: those of its template's root first, then its own.
std::vector<const nlohmann::json*> componentsOf(const nlohmann::json& entry,
                                                const nlohmann::json* templateRoot) {
  // These are pointers into entry and templateRoot, so both documents must outlive the result.
  std::vector<const nlohmann::json*> out;
  for (const nlohmann::json* d : {templateRoot, &entry})
    if (d && d->contains("components") && (*d)["components"].is_array())
      for (const auto& c : (*d)["components"])
        if (c.is_object() && c.contains("class") && c["class"].is_string()) out.push_back(&c);
  return out;
}

// The last id found wins: with 5 in the template's root and 12 in the entry's own component the
// result is 12. Without any id it is 0, which the caller rejects.
int sceneIdOf(const std::vector<const nlohmann::json*>& components) {
  int id = 0;
  for (const nlohmann::json* c : components) {
    if (c->value("class", "") != "NetworkedObject") continue;
    auto fields = c->find("fields");
    if (fields != c->end() && fields->is_object() && fields->contains("sceneId") &&
        (*fields)["sceneId"].is_number_integer())
      id = (*fields)["sceneId"].get<int>();
  }
  return id;
}

// Bounds the recursion when a template's children name that same template again; entries at depths
// 0 to 32 are read, deeper ones are dropped.
constexpr int kMaxDepth = 32;

}  // namespace

void RemoteSchema::addSceneObjects(ResourceStore& resources, const std::string& scene,
                                   const nlohmann::json& entry, int depth) {
  if (!entry.is_object() || depth > kMaxDepth) return;
  // Lives until the end of the call because root and components point into it.
  std::optional<nlohmann::json> source;
  if (entry.contains("template") && entry["template"].is_string())
    source = resources.loadJson(entry["template"].get<std::string>());
  const nlohmann::json* root = source ? &*source : nullptr;
  std::vector<const nlohmann::json*> components = componentsOf(entry, root);
  // The sign is tested before the cast, so a negative id is never converted to a NetworkId.
  if (int id = sceneIdOf(components); id > 0 && static_cast<NetworkId>(id) <= kLastSceneId) {
    std::string kind = sceneKind(scene, static_cast<NetworkId>(id));
    for (const nlohmann::json* c : components) addClass(kind, (*c)["class"].get<std::string>());
  }
  // Children are visited even when this entry has no usable id, since a plain grouping object may
  // hold networked ones.
  for (const nlohmann::json* d : {root, &entry})
    if (d && d->contains("children") && (*d)["children"].is_array())
      for (const auto& child : (*d)["children"])
        addSceneObjects(resources, scene, child, depth + 1);
}

RemoteSchema RemoteSchema::fromContent(ResourceStore& resources, const std::string& creationFolder,
                                       const std::vector<std::string>& scenes) {
  RemoteSchema schema;
  std::string folder = creationFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  for (const std::string& path : resources.list(folder))
    if (auto description = resources.loadJson(path)) schema.addTemplateTree(path, *description);

  for (const std::string& scene : scenes) {
    // A scene that doesn't load or has no "objects" array adds nothing, and the remaining scenes
    // are still read.
    auto doc = resources.loadJson("scenes/" + scene);
    if (!doc || !doc->contains("objects") || !(*doc)["objects"].is_array()) continue;
    for (const auto& entry : (*doc)["objects"]) schema.addSceneObjects(resources, scene, entry, 0);
  }
  return schema;
}

}  // namespace eng::net
