#pragma once
// The remote-call rules a server enforces: for each kind of networked object, the calls it takes
// (id, argument types, who may send them). Built once on the main thread from the registry and the
// content, then read by the server's thread without locks (it never changes afterwards).
//
// Kinds: a created object is of the kind of its resource path ("Characters/Green"); a scene object
// is of the kind sceneKind(scene, sceneId). The calls of a kind are those of every component class
// in the template (children included) or on the scene object (its template's root components and
// its own; field overrides of an instance are not looked at).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/RemoteCall.h"
#include "platform/net/NetTypes.h"

namespace eng {
class ResourceStore;
}

namespace eng::net {

struct RemoteSignature {
  std::string name;
  std::vector<RemoteArgType> argTypes;
  RemoteSender sender = RemoteSender::Anyone;
};

class RemoteSchema {
 public:
  static std::string sceneKind(std::string_view scene, NetworkId sceneId);

  // Every template directly in `creationFolder`, and the networked objects of `scenes`.
  static RemoteSchema fromContent(ResourceStore& resources, const std::string& creationFolder,
                                  const std::vector<std::string>& scenes);

  // Adds the calls of the registered class (and its bases) to a kind.
  void addClass(const std::string& kind, std::string_view className);
  void add(const std::string& kind, int callId, RemoteSignature signature);
  bool hasKind(std::string_view kind) const;
  const RemoteSignature* find(std::string_view kind, int callId) const;

 private:
  void addTemplateTree(const std::string& kind, const nlohmann::json& description);
  void addSceneObjects(ResourceStore& resources, const std::string& scene,
                       const nlohmann::json& entry, int depth);
  std::map<std::string, std::map<int, RemoteSignature>, std::less<>> kinds_;
};

}  // namespace eng::net
