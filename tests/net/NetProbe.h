#pragma once
// A networked test component that records every remote call it runs, and a small content folder
// with a character template and a scene that hold it.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/net/NetworkedBehaviour.h"

namespace eng::testing {

// Remote calls of the probe: (id, name, arguments).
//   1 OnCount(int)                     anyone
//   2 OnPose(vector, quaternion)       anyone
//   3 OnMixed(bool, float, string)     anyone
//   4 OnOwnerMove(vector)              owner only
//   5 OnHostResult(int)                host only
class NetProbe : public net::NetworkedBehaviour {
 public:
  void Awake() override;

  void OnCount(int n);
  void OnPose(glm::vec3 position, glm::quat rotation);
  void OnMixed(bool flag, float value, std::string text);
  void OnOwnerMove(glm::vec3 move);
  void OnHostResult(int result);

  // "Count 3 from 2": what ran, with the sender, in order.
  std::vector<std::string> calls;
  // Every probe's calls in the order they ran, each prefixed with the probe's network id.
  static std::vector<std::string>& journal();
  bool ownerAtAwake = false;
  net::NetworkId idAtAwake = net::kNoNetworkId;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};

 private:
  void record(const std::string& what);
};

// Writes Characters/Probe.json (a networked probe), Monsters/Probe.json (the same outside the
// character folder) and scenes/Arena.json (a probe with scene id 7, and an instance of the probe
// template Prefab/Referee with scene id 8) under `root`.
void writeNetContent(const std::filesystem::path& root);

}  // namespace eng::testing
