/*
 * Keeps one session state for three roles: client of a server, owner of a local server, and an
 * offline room that imitates a server. Network events and offline results pass through the shared
 * inbound queue, and input() moves them to pending_ and delivers them in order, updating the
 * session fields before raising the matching signal. Delivery pauses after a join that loads a
 * scene, until onSceneLoaded(). Networked objects live in a table by id, which remote calls,
 * creation and destruction all look up.
 */
#include "platform/net/NetworkSystem.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/net/Inbound.h"
#include "platform/net/LobbyClient.h"
#include "platform/net/LocalServer.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkedObject.h"
#include "platform/net/RemoteSchema.h"

namespace eng::net {

namespace {
// Serves as both player id and host id offline, so calls restricted to the owner or the host pass
// the sender checks in dispatch().
constexpr PlayerId kOfflinePlayer = 1;

std::unique_ptr<Inbound> notice(Inbound::Kind kind) {
  auto in = std::make_unique<Inbound>();
  in->kind = kind;
  return in;
}
}  // namespace

NetworkSystem& network() {
  NetworkSystem* system = Engine::current().system<NetworkSystem>();
  if (!system) throw std::logic_error("the engine runs without the networking kit");
  return *system;
}

NetworkSystem::NetworkSystem(Engine& engine)
    : engine_(engine), inbound_(std::make_shared<InboundQueue>()) {}

// Closes the client without raising disconnected(), unlike disconnect().
NetworkSystem::~NetworkSystem() {
  dropClient();
  if (server_) server_->stop();
  if (lobby_) lobby_->stop();
}

// --- Offline room ---------------------------------------------------------------------------

void NetworkSystem::startOffline() {
  // A second call changes nothing, so a running offline room keeps its objects and its id counter.
  if (offline_) return;
  disconnect();
  resetSession();
  offline_ = true;
  playerId_ = kOfflinePlayer;
  hostId_ = kOfflinePlayer;
  isHost_ = true;
  // The result goes through the queue like a server's answer, so connectResult is raised from
  // input() and not inside this call. isConnected() is already true by then.
  auto in = notice(Inbound::Kind::ConnectResult);
  in->success = true;
  in->message = "Offline room";
  in->playerId = kOfflinePlayer;
  in->hostId = kOfflinePlayer;
  inbound_->push(std::move(in));
}

// Clears only what belongs to one session. Player data, timeout and creation functions stay and
// apply to the next connection. Created objects must be destroyed first, because the offline id
// counter starts over here and would hand out their ids again.
void NetworkSystem::resetSession() {
  offline_ = false;
  connected_ = false;
  connecting_ = false;
  playerId_ = kNoPlayer;
  hostId_ = kNoPlayer;
  isHost_ = false;
  channel_ = -1;
  players_.clear();
  holdForScene_ = false;
  nextOfflineId_ = kFirstCreatedId;
}

bool NetworkSystem::isConnected() const {
  return offline_ || connected_;
}

bool NetworkSystem::isConnecting() const {
  return connecting_;
}

// close() puts no entry in the queue, so a caller that wants the app to hear of the loss has to
// raise the signal itself.
void NetworkSystem::dropClient() {
  if (!client_) return;
  client_->close();
  client_.reset();
}

void NetworkSystem::connect(const std::string& externalAddress, const std::string& internalAddress,
                            std::uint16_t port) {
  // Ends the previous session first, which may raise disconnected() inside this call. It also
  // empties the queue, which the new client shares, so old entries can't be taken for its own.
  disconnect();
  std::vector<std::string> addresses{externalAddress};
  // The external address is tried first. An equal internal one is left out, so the same address
  // isn't tried twice.
  if (internalAddress != externalAddress) addresses.push_back(internalAddress);
  client_ = std::make_shared<NetworkClient>(inbound_, timeoutSeconds_);
  connecting_ = true;
  // Only a running local server supplies an id and a token; with them the client can claim the
  // host role if the server that answers is this process's own. Otherwise 0 and an empty token are
  // passed.
  bool own = server_ && server_->running();
  client_->connect(std::move(addresses), port, wire::Hello{kProtocolVersion, playerData_},
                   own ? server_->serverId() : 0, own ? server_->hostToken() : "");
}

void NetworkSystem::connect(const ServerEntry& server) {
  connect(server.externalAddress, server.internalAddress, server.port);
}

// What the old connection or room still had on its way to the main thread is moot once it is
// left; the disconnect notification is raised at once, since the app asked for it.
void NetworkSystem::disconnect() {
  // Read before anything is torn down: with no session and no attempt under way, disconnected()
  // must not be raised.
  bool was = offline_ || connected_ || connecting_;
  dropClient();
  if (!was) return;
  // The returned batch is dropped on purpose, which empties the shared queue; pending_ holds what
  // input() had already taken from it.
  takeInbound();
  pending_.clear();
  destroyCreatedObjects();
  resetSession();
  disconnected();
}

// Stored even without a connection, since connect() puts it into the greeting. While connected,
// the server is told at once, and this player's own entry in players_ is updated here without
// waiting for an answer.
void NetworkSystem::setPlayerData(std::string data) {
  playerData_ = std::move(data);
  for (Player& p : players_)
    if (p.id == playerId_) p.data = playerData_;
  if (client_ && connected_) client_->send(wire::PlayerData{playerData_});
}

void NetworkSystem::setTimeout(double seconds) {
  timeoutSeconds_ = seconds;
  if (client_) client_->setTimeout(seconds);
}

// --- Local server ---------------------------------------------------------------------------

bool NetworkSystem::startServer(const ServerConfig& config,
                                const std::vector<std::string>& schemaScenes) {
  // The old server is stopped before the new one starts, so a failed start leaves no server at
  // all.
  stopServer();
  auto schema = std::make_shared<RemoteSchema>(
      RemoteSchema::fromContent(engine_.resources(), config.creationFolder, schemaScenes));
  auto server = std::make_shared<LocalServer>(config, std::move(schema));
  std::string why;
  if (!server->start(why)) {
    Log::error("Could not start the server: " + why);
    // The failure is reported twice: by the return value at once, and by the error signal when
    // input() next delivers.
    auto in = notice(Inbound::Kind::Error);
    in->message = "Could not start the server: " + why;
    inbound_->push(std::move(in));
    return false;
  }
  // Assigned only after a successful start, so server_ never holds one that failed to start.
  server_ = std::move(server);
  return true;
}

void NetworkSystem::stopServer() {
  if (!server_) return;
  server_->stop();
  server_.reset();
}

bool NetworkSystem::serverRunning() const {
  return server_ && server_->running();
}

std::uint16_t NetworkSystem::serverTcpPort() const {
  return server_ ? server_->tcpPort() : 0;
}

std::uint16_t NetworkSystem::serverUdpPort() const {
  return server_ ? server_->udpPort() : 0;
}

LobbyClient& NetworkSystem::lobby() {
  if (!lobby_) lobby_ = std::make_shared<LobbyClient>();
  return *lobby_;
}

// --- Channels -------------------------------------------------------------------------------

void NetworkSystem::joinChannel(int channel, const std::string& sceneName) {
  if (offline_) {
    // Leaving queues LeftChannel before JoinResult, so offline the app hears of the old channel's
    // end first.
    if (inChannel()) leaveChannel();
    auto in = notice(Inbound::Kind::JoinResult);
    in->channel = channel;
    in->success = true;
    in->scene = sceneName;
    in->players = {Player{playerId_, playerData_, true}};
    inbound_->push(std::move(in));
    return;
  }
  if (!connected_) {
    Log::warning("Join of channel " + std::to_string(channel) + " refused: not connected");
    return;
  }
  if (inChannel()) leaveChannel();
  client_->send(wire::Join{channel, sceneName});
}

// Local state is cleared at once, while leftChannel is raised later from the queue. The channel
// number is saved first because the offline entry needs it after channel_ has become -1.
void NetworkSystem::leaveChannel() {
  if (!inChannel()) return;
  int left = channel_;
  channel_ = -1;
  players_.clear();
  destroyCreatedObjects();
  if (!offline_) {
    client_->send(wire::Leave{});  // the server's answer raises leftChannel
    return;
  }
  auto in = notice(Inbound::Kind::LeftChannel);
  in->channel = left;
  inbound_->push(std::move(in));
}

void NetworkSystem::setChannelLimit(int channel, int maxPlayers) {
  if (client_ && connected_) client_->send(wire::ChannelLimit{channel, maxPlayers});
}

// Counts by id instead of subtracting one from the size, so an empty list gives 0 and not -1.
int NetworkSystem::otherPlayerCount() const {
  return static_cast<int>(std::count_if(players_.begin(), players_.end(),
                                        [&](const Player& p) { return p.id != playerId_; }));
}

// --- Networked objects ----------------------------------------------------------------------

void NetworkSystem::registerCreationFunction(const std::string& name, CreationFunction function) {
  creationFunctions_[name] = std::move(function);
}

void NetworkSystem::unregisterCreationFunction(const std::string& name) {
  creationFunctions_.erase(name);
}

// Offline the object is made at once, with ids counting up from kFirstCreatedId. Online nothing is
// made here: the request goes to the server, and create() runs when a Created entry is delivered.
void NetworkSystem::instantiate(const std::string& resourcePath,
                                const std::string& creationFunction, Args args) {
  if (offline_) {
    create(Creation{nextOfflineId_++, playerId_, resourcePath}, creationFunction, args);
    return;
  }
  if (!connected_ || !inChannel()) {
    Log::warning("Network creation of " + resourcePath + " dropped: not " +
                 (connected_ ? "in a channel" : "connected"));
    return;
  }
  client_->send(wire::Create{resourcePath, creationFunction, std::move(args)});
}

namespace {
bool isPose(const Args& args) {
  return args.size() == 2 && typeOf(args[0]) == ArgType::Vector &&
         typeOf(args[1]) == ArgType::Quaternion;
}
}  // namespace

// Shared by offline creation and Created entries. Path, template and creation function are all
// checked before anything is instantiated, so a refusal leaves no half-made object in the scene.
void NetworkSystem::create(const Creation& creation, const std::string& function,
                           const Args& args) {
  if (!ResourceStore::isSafeRelativePath(creation.path)) {
    Log::error("Network creation refused: unsafe path " + creation.path);
    return;
  }
  std::shared_ptr<const Template> source = engine_.resources().load<Template>(creation.path);
  if (!source) {
    Log::error("Network creation failed: no template at " + creation.path);
    return;
  }
  CreationFunction make;
  if (!function.empty()) {
    auto it = creationFunctions_.find(function);
    if (it == creationFunctions_.end()) {
      Log::error("Network creation of " + creation.path + " refused: no creation function " +
                 function);
      return;
    }
    make = it->second;
  }
  // creating_ and creation_ are set only around the instantiation, so that code running during it
  // can find the id and owner. A std::exception is caught below, so the flag is cleared then too,
  // and made stays empty.
  creating_ = true;
  creation_ = creation;
  ObjectRef made;
  try {
    if (make)
      made = make(*source, args);
    else if (isPose(args))
      made =
          engine_.instantiate(*source, std::get<glm::vec3>(args[0]), std::get<glm::quat>(args[1]));
    else
      made = engine_.instantiate(*source);
  } catch (const std::exception& e) {
    Log::error("Network creation of " + creation.path + " failed: " + e.what());
  }
  creating_ = false;
  SceneObject* root = made.get();
  if (!root) return;
  NetworkedObject* identity = root->getComponent<NetworkedObject>();
  if (!identity) {
    root->addComponent<NetworkedObject>(creation.id, creation.owner);
    identity = root->getComponent<NetworkedObject>();
  } else {
    // Also for an inactive template, whose components wake later.
    identity->id_ = creation.id;
    identity->owner_ = creation.owner;
    identity->assigned_ = true;
  }
  identity->creationPath_ = creation.path;
  registerObject(*identity);
}

NetworkedObject* NetworkSystem::object(NetworkId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

// An id belongs to one live object. A second live object with the same id is refused and not
// marked as registered, so its later unregistering can't remove the first one's entry. An entry
// whose object is gone is replaced.
void NetworkSystem::registerObject(NetworkedObject& o) {
  NetworkId id = o.networkId();
  if (id == kNoNetworkId) return;
  auto it = objects_.find(id);
  if (it != objects_.end() && it->second.get() && it->second.get() != &o) {
    Log::error("Network id " + std::to_string(id) + " is already taken by " +
               it->second->sceneObject().name() + "; " + o.sceneObject().name() +
               " is not networked");
    return;
  }
  objects_[id] = Ref<NetworkedObject>(&o);
  o.registered_ = true;
}

void NetworkSystem::unregisterObject(NetworkedObject& o) {
  if (!o.registered_) return;
  o.registered_ = false;
  auto it = objects_.find(o.networkId());
  // Also removes an entry whose reference already reads null, but leaves one that now points to
  // another live object.
  if (it != objects_.end() && (!it->second.get() || it->second.get() == &o)) objects_.erase(it);
}

void NetworkSystem::destroyCreatedObjects() {
  // Ids are collected first because destroyNetworked() erases from objects_, which would
  // invalidate the iterator of a loop over it. Objects with ids below kFirstCreatedId are kept.
  std::vector<NetworkId> created;
  for (auto& [id, ref] : objects_)
    if (id >= kFirstCreatedId) created.push_back(id);
  for (NetworkId id : created) destroyNetworked(id);
}

void NetworkSystem::destroyNetworked(NetworkId id) {
  NetworkedObject* o = object(id);
  if (!o) return;
  // Unregistered before the engine destroys it, so the id stops resolving at once. A later call or
  // Destroyed entry for it finds nothing.
  unregisterObject(*o);
  engine_.destroy(o->sceneObject().ref());
}

// --- Remote calls ---------------------------------------------------------------------------

namespace {
// Others falls to the default and gives false, because the sender is the only player there is.
bool runsHere(Target target, bool senderIsHost) {
  switch (target) {
    case Target::All:
    case Target::AllSaved:
      return true;
    case Target::Host:
    case Target::HostSaved:
      return senderIsHost;
    default:
      return false;
  }
}
}  // namespace

void NetworkSystem::send(NetworkId objectId, int callId, Target target, Delivery delivery,
                         Args args) {
  if (offline_) {
    // The only player is the host: All and Host run here at once, Others reach nobody.
    if (runsHere(target, true)) dispatch(objectId, callId, playerId_, args);
    return;
  }
  if (!connected_ || !inChannel()) {
    Log::warning("Remote call " + std::to_string(callId) + " dropped: not " +
                 (connected_ ? "in a channel" : "connected"));
    return;
  }
  wire::Call call{objectId, static_cast<std::uint16_t>(callId), target, std::move(args)};
  // The wire carries the id in 16 bits. Without this check 70000 would go out as 70000 - 65536 =
  // 4464 and reach a different call.
  if (callId < 0 || callId > 0xffff) {
    Log::warning("Remote call " + std::to_string(callId) + " dropped: ids run from 0 to 65535");
    return;
  }
  if (delivery == Delivery::Quick)
    client_->sendQuick(std::move(call));
  else
    client_->send(std::move(call));
}

// The first component whose class knows the call id takes the call; later components are not
// tried, even when the arguments or the sender are refused.
void NetworkSystem::dispatch(NetworkId objectId, int callId, PlayerId sender, const Args& args) {
  NetworkedObject* target = object(objectId);
  if (!target) {
    Log::warning("Remote call " + std::to_string(callId) + " refused: unknown object " +
                 std::to_string(objectId));
    return;
  }
  for (const auto& component : target->sceneObject().components()) {
    const ClassInfo* info = component->classInfo();
    const RemoteCallInfo* call = info ? info->findRemoteCall(callId) : nullptr;
    if (!call) continue;
    if (!remoteArgsMatch(call->argTypes, args)) {
      Log::warning("Remote call " + std::to_string(callId) + " " + call->name + " refused: takes " +
                   describeRemoteArgTypes(call->argTypes) + ", got " + describeRemoteArgs(args));
      return;
    }
    // With owner 3, a call marked Owner is refused from player 2, even if player 2 is the host.
    // Calls marked Host compare the sender with the current hostId_.
    if ((call->sender == RemoteSender::Owner && sender != target->owner()) ||
        (call->sender == RemoteSender::Host && sender != hostId_)) {
      Log::warning("Remote call " + std::to_string(callId) + " " + call->name +
                   " refused: player " + std::to_string(sender) + " may not send it");
      return;
    }
    // Saved and restored because a handler may send another call, which offline is dispatched
    // inside this one; the outer handler must then see its own sender again.
    PlayerId outer = currentSender_;
    currentSender_ = sender;
    try {
      call->call(*component, args);
    } catch (const std::exception& e) {
      Log::error("Remote call " + std::to_string(callId) + " " + call->name +
                 " failed: " + e.what());
    }
    currentSender_ = outer;
    return;
  }
  Log::warning("Remote call " + std::to_string(callId) + " refused: no handler on " +
               target->sceneObject().name());
}

// --- Delivery on the main thread ------------------------------------------------------------

std::vector<std::unique_ptr<Inbound>> NetworkSystem::takeInbound() {
  std::vector<std::unique_ptr<Inbound>> batch;
  std::lock_guard lock(inbound_->mutex);
  // Swapping keeps the lock short: entries are handled after it is released, so the connection's
  // thread can push meanwhile and handlers may push too.
  batch.swap(inbound_->items);
  return batch;
}

bool NetworkSystem::waitForInbound(std::chrono::milliseconds limit) {
  std::unique_lock lock(inbound_->mutex);
  // The predicate guards against spurious wakeups and returns true at once if entries are already
  // queued. The entries stay in the queue for input(), and those held in pending_ don't count.
  return inbound_->changed.wait_for(lock, limit, [&] { return !inbound_->items.empty(); });
}

void NetworkSystem::input() {
  for (auto& in : takeInbound()) pending_.push_back(std::move(in));
  if (lobby_) lobby_->poll();
  // The hold is checked before each entry. With JoinResult, Created and Call pending, a join that
  // loads a scene is delivered alone; the other two wait for the first input() after
  // onSceneLoaded().
  while (!pending_.empty() && !holdForScene_) {
    std::unique_ptr<Inbound> in = std::move(pending_.front());
    // Removed before delivery, because a handler may call disconnect(), which clears pending_.
    pending_.pop_front();
    deliver(*in);
  }
}

void NetworkSystem::onSceneLoaded() {
  holdForScene_ = false;
}

// Destroys what the player created during the session; an object with an id below kFirstCreatedId
// stays even if that player owns it.
void NetworkSystem::playerLeftChannel(PlayerId id) {
  std::vector<NetworkId> owned;
  for (auto& [networkId, ref] : objects_)
    if (NetworkedObject* o = ref.get(); o && networkId >= kFirstCreatedId && o->owner() == id)
      owned.push_back(networkId);
  for (NetworkId networkId : owned) destroyNetworked(networkId);
}

void NetworkSystem::deliver(Inbound& in) {
  switch (in.kind) {
    case Inbound::Kind::ConnectResult:
      connecting_ = false;
      if (in.success) {
        // connected_ means a real server connection and lets other methods use client_, so it
        // stays false in the offline room, where there is no client.
        connected_ = !offline_;
        playerId_ = in.playerId;
        hostId_ = in.hostId;
        isHost_ = in.playerId == in.hostId;
      } else {
        dropClient();
      }
      connectResult(in.success, in.message);
      break;
    case Inbound::Kind::Disconnected:  // the connection was lost
      dropClient();
      destroyCreatedObjects();
      resetSession();
      disconnected();
      break;
    case Inbound::Kind::Error:
      error(in.message);
      break;
    case Inbound::Kind::JoinResult:
      if (in.success) {
        channel_ = in.channel;
        players_ = in.players;
        // The channel's scene comes first: what arrives for it waits until it is loaded.
        if (!in.scene.empty() && engine_.sceneExists(in.scene)) {
          engine_.loadScene(in.scene);
          // Set after loadScene() returns, so onSceneLoaded() has to come later; raised inside
          // that call, it would be overwritten and delivery would stay held.
          holdForScene_ = true;
        } else if (!in.scene.empty()) {
          Log::error("The scene " + in.scene + " of channel " + std::to_string(in.channel) +
                     " does not exist");
        }
      }
      joinChannelResult(in.channel, in.success, in.message);
      break;
    case Inbound::Kind::LeftChannel:
      leftChannel(in.channel);
      break;
    case Inbound::Kind::PlayerJoined:
      players_.push_back(in.player);
      playerJoined(in.player);
      break;
    case Inbound::Kind::PlayerLeft:
      // The player leaves the list and the created objects go before the signal is raised, so its
      // listeners see the channel without them.
      std::erase_if(players_, [&](const Player& p) { return p.id == in.player.id; });
      playerLeftChannel(in.player.id);
      playerLeft(in.player);
      break;
    case Inbound::Kind::HostChanged:
      hostId_ = in.hostId;
      // The kNoPlayer test keeps a client without an id from counting as host when the channel has
      // none either.
      isHost_ = playerId_ != kNoPlayer && playerId_ == in.hostId;
      for (Player& p : players_) p.isHost = p.id == in.hostId;
      break;
    case Inbound::Kind::Call:
      dispatch(in.object, in.callId, in.sender, in.args);
      break;
    case Inbound::Kind::Created:
      create(Creation{in.object, in.sender, in.path}, in.function, in.args);
      break;
    case Inbound::Kind::Destroyed:
      destroyNetworked(in.object);
      break;
  }
}

}  // namespace eng::net
