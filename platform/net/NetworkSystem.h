#pragma once
// The engine's networking session: one per engine. Components reach it with network().
//
// It is either idle, an offline room (startOffline: one local player who is host and owner of
// everything; calls to All and Host run at once, Others reach nobody), or a client of a server
// (connect). A hosting device also runs the local server (startServer) and connects to it like
// any other client; only a client started this way is the host.
//
// Every notification and every remote call reaches components on the engine's main thread, at
// the input phase of the frame, in the order the server sent them. Joining a channel loads the
// scene named in the join; what arrives for the channel meanwhile waits until that scene is loaded.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Template.h"
#include "platform/net/NetTypes.h"

namespace eng::net {

class NetworkedObject;
class NetworkClient;
class LocalServer;
class LobbyClient;
struct Inbound;

class NetworkSystem : public EngineSystem {
 public:
  explicit NetworkSystem(Engine& engine);
  ~NetworkSystem() override;

  // --- Offline room -----------------------------------------------------------------------
  // Leaves any connection and enters the offline room: player 1, host, connected. The connect
  // result (success, "Offline room") arrives at the next frame like a real one.
  void startOffline();
  bool offline() const { return offline_; }

  // --- Local server (the hosting device) ---------------------------------------------------
  // Starts the server on its own thread; false (and an error notification) when its ports cannot
  // be opened. The remote-call rules it enforces are taken from the registry and the content:
  // every template in config.creationFolder, and the scene networked objects of the scenes named
  // by schemaScenes (the channels' match scenes).
  bool startServer(const ServerConfig& config, const std::vector<std::string>& schemaScenes = {});
  void stopServer();
  bool serverRunning() const;
  // The running server's TCP and UDP ports (useful when the config asked for any free port).
  std::uint16_t serverTcpPort() const;
  std::uint16_t serverUdpPort() const;

  // --- Client ------------------------------------------------------------------------------
  // Connects to a server: the external address is tried first, then the internal one. The result
  // arrives as connectResult(success, message); a protocol mismatch is a failure with a message
  // that says so. Leaves any offline room or earlier connection first.
  void connect(const std::string& externalAddress, const std::string& internalAddress,
               std::uint16_t port = kDefaultTcpPort);
  void connect(const ServerEntry& server);
  // Leaves the connection or the offline room; `disconnected` is raised at once, and whatever the
  // old connection still had on its way is dropped.
  void disconnect();
  bool isConnected() const;
  bool isConnecting() const;
  // Silence after which the connection counts as lost (seconds of real time); 120 by default.
  void setTimeout(double seconds);
  double timeout() const { return timeoutSeconds_; }
  // The player data announced to the others when connecting (and updated while connected).
  void setPlayerData(std::string data);
  const std::string& playerData() const { return playerData_; }
  PlayerId playerId() const { return playerId_; }
  bool isHost() const { return isHost_; }
  PlayerId hostId() const { return hostId_; }

  // --- Channels ----------------------------------------------------------------------------
  // Joins a channel, leaving the current one first. On success the scene named here is loaded.
  void joinChannel(int channel, const std::string& sceneName);
  void leaveChannel();
  // The host may lower the player limit of a channel; later joins beyond it are refused.
  void setChannelLimit(int channel, int maxPlayers);
  bool inChannel() const { return channel_ >= 0; }
  int channel() const { return channel_; }
  // Players in the channel, this device's included.
  const std::vector<Player>& players() const { return players_; }
  int otherPlayerCount() const;

  // --- Networked objects -------------------------------------------------------------------
  // A creation function makes the object from the loaded template and the creation arguments
  // (for the battle "CreateAvatar": an instance at (vector position, quaternion rotation)).
  using CreationFunction = std::function<ObjectRef(const Template&, const Args&)>;
  void registerCreationFunction(const std::string& name, CreationFunction function);
  void unregisterCreationFunction(const std::string& name);
  // Creates the object on every device of the channel, owned by this player. An empty function
  // name makes a plain instance, at (vector, quaternion) when the arguments are those. Objects
  // live until their owner leaves the channel.
  void instantiate(const std::string& resourcePath, const std::string& creationFunction, Args args);
  NetworkedObject* object(NetworkId id) const;
  // Sends a remote call to a networked object (NetworkedBehaviour::rpc is the usual form).
  void send(NetworkId object, int callId, Target target, Delivery delivery, Args args);
  // The player whose call is running (inside a remote-call handler), else kNoPlayer.
  PlayerId currentSender() const { return currentSender_; }

  // --- LAN lobby ---------------------------------------------------------------------------
  LobbyClient& lobby();

  // --- Notifications (main thread, arrival order) ------------------------------------------
  Event<bool, const std::string&> connectResult;  // success, message
  Event<> disconnected;
  Event<const std::string&> error;
  Event<int, bool, const std::string&> joinChannelResult;  // channel, success, message
  Event<int> leftChannel;
  Event<const Player&> playerJoined;
  Event<const Player&> playerLeft;

  // Blocks the calling thread until something from the network waits for the main thread, or
  // `limit` has passed. Tests and tools use it between frames.
  bool waitForInbound(std::chrono::milliseconds limit);

  void input() override;
  void onSceneLoaded() override;

  // Used by NetworkedObject.
  void registerObject(NetworkedObject& object);
  void unregisterObject(NetworkedObject& object);
  struct Creation {
    NetworkId id = kNoNetworkId;
    PlayerId owner = kNoPlayer;
    std::string path;
  };
  // The creation in progress while a created object's components wake up.
  Creation* pendingCreation() { return creating_ ? &creation_ : nullptr; }

 private:
  void resetSession();
  void deliver(Inbound& in);
  void dispatch(NetworkId objectId, int callId, PlayerId sender, const Args& args);
  void create(const Creation& creation, const std::string& function, const Args& args);
  void destroyNetworked(NetworkId id);
  void destroyCreatedObjects();
  void dropClient();
  void playerLeftChannel(PlayerId id);
  std::vector<std::unique_ptr<Inbound>> takeInbound();

  Engine& engine_;
  bool offline_ = false;
  PlayerId playerId_ = kNoPlayer;
  PlayerId hostId_ = kNoPlayer;
  bool isHost_ = false;
  int channel_ = -1;
  std::vector<Player> players_;
  std::string playerData_;
  double timeoutSeconds_ = 120;
  NetworkId nextOfflineId_ = kFirstCreatedId;
  PlayerId currentSender_ = kNoPlayer;
  bool holdForScene_ = false;

  std::unordered_map<NetworkId, Ref<NetworkedObject>> objects_;
  std::map<std::string, CreationFunction> creationFunctions_;
  bool creating_ = false;
  Creation creation_;

  std::shared_ptr<struct InboundQueue> inbound_;
  std::deque<std::unique_ptr<Inbound>> pending_;  // taken from the queue, not yet delivered
  std::shared_ptr<NetworkClient> client_;
  std::shared_ptr<LocalServer> server_;
  std::shared_ptr<LobbyClient> lobby_;
  bool connected_ = false;   // a connect result of success was delivered
  bool connecting_ = false;  // connect() called, its result not yet delivered
};

// The running engine's networking session.
NetworkSystem& network();

}  // namespace eng::net
