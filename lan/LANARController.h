#pragma once
// The match scene's controller on each device: once the device is in the match channel it
// creates this device's character on every device (through "CreateAvatar", at the host's or the
// joiner's spawn point), and the host decides when the match pauses: while a player is still
// joining (8 s) and while any device has lost its page marker, the host sends the pause call.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkedBehaviour.h"

namespace arbook {

class LANARController : public eng::net::NetworkedBehaviour {
 public:
  static constexpr double kTimeoutSeconds = 120;
  static constexpr double kJoinSeconds = 8;
  static constexpr const char* kCreateAvatar = "CreateAvatar";
  // The match's characters: the battle templates with the networked character, brain and pose
  // sync, generated beside them.
  static constexpr const char* kMatchTemplates = "LAN/";
  static constexpr const char* kReady = "Ready!";

  std::string pathToCharacters = "Characters/";
  eng::ObjectRef p1SpawnPoint;
  eng::ObjectRef p2SpawnPoint;
  int trackingLostCounter = 0;
  bool isFirstRun = true;
  std::string _characterName = "TRex";  // kept for scene data; not used
  std::string pauseMessage;
  bool sendRfcToClient = true;  // kept for scene data; not used

  LANARController();
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void InstantiatePlayer();
  void OnTrackingFound();
  void OnTrackingLost();

  // Remote calls.
  void OnNetworkTrackingFound(int player);
  void OnNetworkTrackingLost(int player);
  void RFC_OnPauseGame();
  void RFC_OnUnPauseGame();
  void RFC_TrackingLostUpdate(int remoteTrackingLostCounter);

  void OnPlayerJoined(const eng::net::Player& player);
  void OnPlayerLeft(const eng::net::Player& player);

 private:
  eng::Routine connection();
  eng::Routine lostTrackingCheck();
  eng::Routine waitPlayer2();
  void showPauseMessage(const std::string& message);
  // Whether the device reporting `player` is the one that sent the call.
  bool fromReporter(int player, const char* what) const;
  void missingTemplate(const std::string& path);

  eng::SubscriptionId joined_ = 0, left_ = 0;
};

}  // namespace arbook
