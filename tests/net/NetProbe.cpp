/*
 * Records the remote calls that reach a probe and writes the content the network tests load. Each
 * handler turns its arguments into text and passes it to record, which keeps it per probe and in a
 * journal shared by the whole process. The tests compare these texts literally, so a change of
 * format here breaks their expectations.
 */
#include "tests/net/NetProbe.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Registry.h"
#include "platform/net/NetworkSystem.h"

namespace eng::testing {

void NetProbe::Awake() {
  // Keeps the values as they are at this moment, so a test can tell whether they were set before
  // Awake.
  ownerAtAwake = isOwner();
  idAtAwake = networkId();
}

std::vector<std::string>& NetProbe::journal() {
  static std::vector<std::string> lines;
  return lines;
}

void NetProbe::record(const std::string& what) {
  // A call gives "Count 1 from 2" here, and the journal puts the object id in front: "7 Count 1
  // from 2".
  calls.push_back(what + " from " + std::to_string(net::network().currentSender()));
  journal().push_back(std::to_string(networkId()) + " " + calls.back());
}

void NetProbe::OnCount(int n) {
  record("Count " + std::to_string(n));
}

void NetProbe::OnPose(glm::vec3 p, glm::quat r) {
  position = p;
  rotation = r;
  record("Pose");
}

void NetProbe::OnMixed(bool flag, float value, std::string text) {
  // to_string writes six decimals, so 0.5 is recorded as "0.500000".
  record("Mixed " + std::string(flag ? "true" : "false") + " " + std::to_string(value) + " " +
         text);
}

void NetProbe::OnOwnerMove(glm::vec3 move) {
  record("OwnerMove " + std::to_string(move.x));
}

void NetProbe::OnHostResult(int result) {
  record("HostResult " + std::to_string(result));
}

// The numbers are the call ids used by senders: "call 7 3" ends in OnMixed.
REGISTER_PROGRAM_COMPONENT_DERIVED(
    NetProbe, NetworkedBehaviour, remoteCall(1, "OnCount", &NetProbe::OnCount),
    remoteCall(2, "OnPose", &NetProbe::OnPose), remoteCall(3, "OnMixed", &NetProbe::OnMixed),
    remoteCall(4, "OnOwnerMove", &NetProbe::OnOwnerMove, RemoteSender::Owner),
    remoteCall(5, "OnHostResult", &NetProbe::OnHostResult, RemoteSender::Host))

void writeNetContent(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  auto write = [&](const fs::path& relative, const nlohmann::json& j) {
    fs::create_directories((root / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when write
    // returns.
    std::ofstream(root / relative) << j.dump(2);
  };
  nlohmann::json probe = {
      {"name", "Probe"}, {"components", {{{"class", "NetProbe"}}, {{"class", "NetworkedObject"}}}}};
  write("Characters/Probe.json", probe);
  write("Monsters/Probe.json", probe);
  write("Prefab/Referee.json", {{"name", "Referee"}, {"components", {{{"class", "NetProbe"}}}}});
  nlohmann::json match = {
      {"name", "Match"},
      {"components",
       {{{"class", "NetworkedObject"}, {"fields", {{"sceneId", 7}}}}, {{"class", "NetProbe"}}}}};
  // The probe comes from the template, while the scene adds the networked part with id 8.
  nlohmann::json referee = {
      {"template", "Prefab/Referee"},
      {"components", {{{"class", "NetworkedObject"}, {"fields", {{"sceneId", 8}}}}}}};
  write("scenes/Arena.json", {{"objects", {match, referee}}});
  write("scenes/Lobby.json", {{"objects", nlohmann::json::array()}});
}

}  // namespace eng::testing
