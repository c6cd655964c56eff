#pragma once
// The server menu of the battle panel: the LAN lobby of known games, the local server a hosting
// device starts ("JOIN GAME"), connecting to a listed game and joining the match channel, and what
// happens on every failure (this device's server stops and the menu seeks again).
//
// The menu lives on across scenes (the match scene's connection problems come here too): after a
// scene has loaded it shows its panel again in the stick-insect scenes and hides it elsewhere. A
// second menu, met when the stick-insect scene opens again, gives way to the first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/net/NetTypes.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITable.h"

namespace arbook {

class LANARServerMenu : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 30;
  static constexpr double kTimeoutSeconds = 120;
  static constexpr float kConnectFailureSeconds = 1.5f;
  static constexpr float kJoinFailureSeconds = 2.0f;
  static constexpr int kMatchChannel = 1;
  static constexpr int kMatchPlayers = 2;

  int serverTcpPort = 5127;
  std::string wait;
  std::string mMessage;
  eng::ObjectRef serverPanel;
  std::string serverButtonTemplate = "Prefab/ServerButton";
  eng::Ref<ui::UITable> serverGrid;
  eng::ObjectRef serverSeekingUI;
  eng::Ref<ui::UIButton> startServerBtn;
  bool autoConnectToFirstServer = false;
  bool _autoConnectToFirstServer = false;
  eng::ObjectRef _loaderBox, _loaderWheel;
  std::vector<eng::net::ServerEntry> serverList;
  std::string uiLayer = "UI";

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ResetServerMenu();
  void CenterOnUICamera();
  void StartLocalServer();
  void CheckServerList();
  void ShowServerTable();
  void AutoConnectToFirstServer();
  void ConnectToServer();
  void ConnectServer(const eng::net::ServerEntry& ent);
  void SetPlayerData();
  void OnConnect(bool success, const std::string& message);
  void OnNetworkJoinChannel(int channelID, bool success, const std::string& message);
  void OnNetworkDisconnect();
  void OnNetworkLeaveChannel();
  void OnNetworkError(const std::string& message);

  // The stop routine, started when this device's server runs.
  void StopLocalServerIfRunning();
  // The menu of the running scenes, if any.
  static LANARServerMenu* find();

 private:
  eng::Routine localAutoConnect();
  eng::Routine stopServerRoutine();
  void connectToOwnAddress();
  void showLoaders(bool show);
  void clearGrid();
  void returnToSeeking();
  void listen(bool on);

  bool duplicate_ = false;
  std::string serverName_ = "JOIN GAME";
  eng::SubscriptionId listChanged_ = 0, connectResult_ = 0, joinResult_ = 0, disconnected_ = 0,
                      leftChannel_ = 0, error_ = 0, sceneLoaded_ = 0;
  eng::RoutineHandle stopping_;
};

}  // namespace arbook
