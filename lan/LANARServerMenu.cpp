/*
 * Takes a player from a list of LAN games into the match channel, or hosts a game and joins it the
 * same way. Lobby and network events drive the menu: listen() ties them to the handlers while the
 * component is enabled, and serverList is the copy that the table rows and the clicks share. A
 * hosting device starts its server and then connects to it as a client, either once its own entry
 * shows up in the lobby or directly by address. A successful connection joins the channel; a
 * failed connection or join stops the local server, if one runs, through a delayed routine.
 */
#include "lan/LANARServerMenu.h"

#include <charconv>
#include <random>

#include "app/shared/ConstantKey.h"
#include "app/shared/LocalizationMaster.h"
#include "app/shared/Pause.h"
#include "app/shared/WaitingRoutine.h"
#include "battle/OrbUtility.h"
#include "lan/LANARController.h"
#include "lan/LanSettings.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/LobbyClient.h"
#include "platform/net/NetworkSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"

namespace arbook {
namespace {

using eng::net::network;
using eng::net::ServerEntry;

// Picks a port from the half-open range [from, below). The distribution includes both its ends,
// hence the minus one: 10000 and 40000 give 10000 to 39999. The caller must keep from less than
// below. The generator is seeded once and shared by later calls.
int randomPort(int from, int below) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(from, below - 1)(generator);
}

// Decides, after a scene load, whether the panel is shown again or hidden.
bool isServerMenuScene(const std::string& scene) {
  return scene == ConstantKey::S_ServerMenu || scene == ConstantKey::S_ServerMenuIAM;
}

// The button's name as a list index; 0 when it is not a number.
std::size_t indexFromName(const std::string& name) {
  std::size_t index = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name has to be digits: "2" gives 2, but "2a" gives 0 because parsing stops before
  // the end of the name. An empty name or a number too large for the index gives 0 as well.
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return index;
}

}  // namespace

// Skips a menu that has marked itself as a duplicate, since it may still be found between that
// mark and its destruction.
LANARServerMenu* LANARServerMenu::find() {
  for (LANARServerMenu* menu : eng::findObjectsOfType<LANARServerMenu>(true))
    if (!menu->duplicate_) return menu;
  return nullptr;
}

// Settles which menu survives before anything is set up. A duplicate returns early, so it has no
// subscriptions and its other methods have nothing to undo.
void LANARServerMenu::Awake() {
  for (LANARServerMenu* other : eng::findObjectsOfType<LANARServerMenu>(true))
    if (other != this && !other->duplicate_) {
      // The menu of an earlier visit lives on; this one gives way.
      duplicate_ = true;
      // The whole hierarchy goes, not just this component's object, just as the surviving menu
      // keeps its whole hierarchy below.
      eng::destroy(transform().root().sceneObject().ref());
      return;
    }
  transform().root().sceneObject().dontDestroyOnLoad();
  eng::Time::setTargetFrameRate(kTargetFrameRate);
  // SetText leaves its result in the shared LocalizedText, so it has to be copied before another
  // text is looked up.
  LocalizationMaster::SetText("wait");
  wait = LocalizationMaster::LocalizedText;
  _loaderBox = eng::findWithTag("LoaderBoxWait");
  _loaderWheel = eng::findWithTag("LoaderWheelWait");
  // This subscription is held from Awake to OnDestroy, apart from those in listen(), so a scene
  // load still reaches the menu while the component is disabled.
  sceneLoaded_ = eng::engine().sceneLoaded.add([this](const std::string& scene) {
    if (isServerMenuScene(scene))
      ResetServerMenu();
    else if (eng::SceneObject* panel = serverPanel.get())
      panel->setActive(false);
  });
}

// The duplicate check is repeated here because Awake only marks the object and asks for its
// destruction. The lobby client is shared through network() and may already be running, in which
// case it is left as it is.
void LANARServerMenu::Start() {
  if (duplicate_) return;
  ResetServerMenu();
  eng::Screen::setSleepTimeout(eng::SleepTimeout::NeverSleep);
  const LanSettings settings = LanSettings::current();
  eng::net::LobbyClient& lobby = network().lobby();
  if (!lobby.active()) lobby.start(settings.lobbyPort, settings.lobbyAddress);
  network().setTimeout(kTimeoutSeconds);
  serverList.clear();
  showLoaders(false);
}

void LANARServerMenu::OnEnable() {
  if (!duplicate_) listen(true);
}

// Needs no duplicate check: a duplicate never subscribed, so all its ids are 0 and listen(false)
// removes nothing.
void LANARServerMenu::OnDisable() {
  listen(false);
  if (eng::SceneObject* panel = serverPanel.get()) panel->setActive(false);
}

void LANARServerMenu::OnDestroy() {
  if (sceneLoaded_) eng::engine().sceneLoaded.remove(sceneLoaded_);
  sceneLoaded_ = 0;
}

// Adds or removes the six network subscriptions as one group. An id of 0 means not subscribed, so
// switching off twice does no harm. The callbacks capture this, so they must be removed before the
// menu goes away.
void LANARServerMenu::listen(bool on) {
  eng::net::NetworkSystem& net = network();
  if (!on) {
    if (listChanged_) net.lobby().listChanged.remove(listChanged_);
    if (connectResult_) net.connectResult.remove(connectResult_);
    if (joinResult_) net.joinChannelResult.remove(joinResult_);
    if (disconnected_) net.disconnected.remove(disconnected_);
    if (leftChannel_) net.leftChannel.remove(leftChannel_);
    if (error_) net.error.remove(error_);
    listChanged_ = connectResult_ = joinResult_ = disconnected_ = leftChannel_ = error_ = 0;
    return;
  }
  // The first id stands for the whole group, as the six are set and cleared together. Without this
  // check a second call would overwrite the ids, and the earlier callbacks could no longer be
  // removed.
  if (listChanged_) return;
  listChanged_ = net.lobby().listChanged.add([this] { CheckServerList(); });
  connectResult_ =
      net.connectResult.add([this](bool ok, const std::string& m) { OnConnect(ok, m); });
  joinResult_ = net.joinChannelResult.add(
      [this](int channel, bool ok, const std::string& m) { OnNetworkJoinChannel(channel, ok, m); });
  disconnected_ = net.disconnected.add([this] { OnNetworkDisconnect(); });
  leftChannel_ = net.leftChannel.add([this](int) { OnNetworkLeaveChannel(); });
  error_ = net.error.add([this](const std::string& m) { OnNetworkError(m); });
}

// Prepares the panel for a new visit. The underscored flag is the working copy, which hosting
// switches off; here it gets the configured value back.
void LANARServerMenu::ResetServerMenu() {
  if (eng::SceneObject* panel = serverPanel.get()) panel->setActive(true);
  CenterOnUICamera();
  _autoConnectToFirstServer = autoConnectToFirstServer;
}

// Moves the menu to the camera that draws the UI layer and anchors the panel to it. An unknown
// layer or a missing camera is logged and leaves the placement unchanged.
void LANARServerMenu::CenterOnUICamera() {
  const int layer = ui::UICamera::layerNamed(uiLayer);
  eng::Camera* camera = layer < 0 ? nullptr : ui::UICamera::findCameraForLayer(layer);
  if (!camera) {
    eng::Log::error("LANARServerMenu needs a UI camera in the scene and a correct UI layer (\"" +
                    uiLayer + "\")");
    return;
  }
  eng::Transform& t = transform();
  // The camera is the parent only for a moment: as its child, a local scale of 1 is measured
  // against the camera's own scale. Detaching at the end makes the menu a root object again, so it
  // does not depend on the camera's hierarchy.
  t.setParent(&camera->transform(), true);
  t.setLocalScale(glm::vec3(1.0f));
  t.setPosition(camera->transform().position());
  if (eng::SceneObject* panel = serverPanel.get())
    if (auto* widget = panel->getComponent<ui::UIPanel>()) widget->setAnchor(camera->object());
  t.setParent(nullptr, true);
}

// Works as a switch: with a server running, the call stops it at once, without the delays of
// stopServerRoutine(). Otherwise it starts one and sets off this device's own connection to it.
void LANARServerMenu::StartLocalServer() {
  eng::net::NetworkSystem& net = network();
  if (net.serverRunning()) {
    net.stopServer();
    showLoaders(false);
    return;
  }
  const LanSettings settings = LanSettings::current();
  eng::net::ServerConfig config;
  config.name = serverName_;
  // A port from the settings wins whenever it is not negative, 0 included; a negative one selects
  // the component's serverTcpPort, 5127 unless changed.
  config.tcpPort = static_cast<std::uint16_t>(settings.serverTcpPort >= 0 ? settings.serverTcpPort
                                                                          : serverTcpPort);
  config.udpPort = static_cast<std::uint16_t>(randomPort(10000, 40000));
  config.announcePort = net.lobby().active() ? net.lobby().port() : 0;
  config.announceAddress = settings.announceAddress;
  config.extraAnnouncePorts = settings.extraAnnouncePorts;
  // Only the match's characters may be created through the server.
  config.creationFolder = std::string("Characters/") + LANARController::kMatchTemplates;
  // On failure the loaders stay untouched and automatic connecting keeps its setting, since both
  // are changed only after a successful start. The two scene names are the ones OnConnect()
  // chooses between when it joins the channel.
  if (!net.startServer(config, {ConstantKey::S_NetSceneName, ConstantKey::S_NetSceneNameIAM}))
    return;  // the error notification follows
  mMessage = "Server started";
  if (settings.localAreaNetwork) {
    startRoutine(localAutoConnect());
    eng::Log::info("******* ReachableViaLocalAreaNetwork *********");
  } else {
    eng::Log::info("******* NOT ReachableViaLocalAreaNetwork *********");
    SetPlayerData();
    connectToOwnAddress();
  }
  showLoaders(true);
  // From here on a list change must not connect this device to the first listed game, which may be
  // another device's.
  _autoConnectToFirstServer = false;
}

void LANARServerMenu::connectToOwnAddress() {
  const LanSettings settings = LanSettings::current();
  network().connect(settings.localAddress, settings.localAddress, network().serverTcpPort());
}

// Connects the hosting device to its own server through the lobby entry. The steps are ordered:
// the server must run before its port can be read, and the lobby must be active before its list
// can hold the entry.
eng::Routine LANARServerMenu::localAutoConnect() {
  WaitingRoutine::Waiting();
  eng::net::NetworkSystem& net = network();
  co_await eng::waitUntil([&net] { return net.serverRunning(); });
  eng::Log::info("LocalAutoConnect: the local server is active");
  co_await eng::waitUntil([&net] { return net.lobby().active(); });
  eng::Log::info("LocalAutoConnect: the lobby client is active");
  co_await eng::waitUntil([&net] { return !net.lobby().servers().empty(); });
  // A connection may have come about during the waits above. That one is kept, and the server just
  // started is given up.
  if (net.isConnected()) {
    eng::Log::info("Already connected to a server, stop the local server instance.");
    net.stopServer();
    co_return;
  }
  // Every hosting device names its game alike; our own is the one on our server's port.
  const std::uint16_t ownPort = net.serverTcpPort();
  std::optional<ServerEntry> own;
  while (!own) {
    for (const ServerEntry& entry : net.lobby().servers())
      if (entry.name == serverName_ && entry.port == ownPort) {
        own = entry;
        break;
      }
    // The list may hold other games before ours arrives, so the search is repeated each frame
    // until the entry is found.
    if (!own) co_await eng::nextFrame();
  }
  const LanSettings settings = LanSettings::current();
  eng::Log::info("LocalAutoConnect " + std::to_string(net.lobby().servers().size()) + " " +
                 own->internalAddress + " " + settings.localAddress + " " + own->name + " " +
                 std::to_string(own->players));
  if (settings.localAreaNetwork) {
    ConnectServer(*own);
  } else {
    SetPlayerData();
    connectToOwnAddress();
  }
  co_await eng::nextFrame();
}

// Takes over the lobby's list and redraws the table, but only while the panel is visible and the
// lobby runs. Automatic connecting also requires that no connection exists or is being made,
// because list changes can arrive in the middle of an attempt.
void LANARServerMenu::CheckServerList() {
  eng::SceneObject* panel = serverPanel.get();
  if (!panel || !panel->activeInHierarchy() || !network().lobby().active()) return;
  serverList = network().lobby().servers();
  ShowServerTable();
  if (_autoConnectToFirstServer && !network().isConnected() && !network().isConnecting())
    AutoConnectToFirstServer();
}

void LANARServerMenu::clearGrid() {
  ui::UITable* grid = serverGrid.get();
  if (!grid) return;
  // The rows are gathered first, since destroying them while walking the children would change the
  // list being walked.
  std::vector<eng::ObjectRef> rows;
  for (eng::Transform* row : grid->transform().children()) rows.push_back(row->sceneObject().ref());
  for (eng::ObjectRef row : rows) eng::engine().destroyImmediate(row);
  grid->repositionNow = true;
}

// Rebuilds the table from serverList. An empty list removes the old rows and shows the seeking
// sign; otherwise the sign is hidden and every row is made anew.
void LANARServerMenu::ShowServerTable() {
  ui::UITable* grid = serverGrid.get();
  eng::SceneObject* seeking = serverSeekingUI.get();
  if (serverList.empty()) {
    if (grid && !grid->transform().children().empty()) clearGrid();
    if (seeking) seeking->setActive(true);
    return;
  }
  if (seeking) seeking->setActive(false);
  clearGrid();
  eng::Log::info("Servers " + std::to_string(serverList.size()));
  if (!grid) return;
  auto button = eng::Resources::load<eng::Template>(serverButtonTemplate);
  if (!button) {
    eng::Log::error("LANARServerMenu: no server button template at " + serverButtonTemplate);
    return;
  }
  for (std::size_t i = 0; i < serverList.size(); ++i) {
    eng::ObjectRef row = eng::engine().instantiate(*button, &grid->transform());
    if (!row) continue;
    // The name carries the list position to the click. The third server's row is named "2", and
    // ConnectToServer() turns that back into serverList[2], so names and list order must stay in
    // step.
    row->setName(std::to_string(i));
    if (auto* click = row->getComponent<ui::UIButton>())
      click->onClick.add([this] { ConnectToServer(); });
    if (auto* label = row->getComponentInChildren<ui::UILabel>(true))
      label->setText(serverList[i].name);
  }
  grid->reposition();
}

void LANARServerMenu::AutoConnectToFirstServer() {
  eng::Log::info("AutoConnectToFirstServer 0");
  if (serverList.empty()) {
    ShowServerTable();
    return;
  }
  const ServerEntry& first = serverList.front();
  ConnectServer(first);
  eng::Log::info("AutoConnectToFirstServer 1 Connecting to " + first.externalAddress + " " +
                 first.internalAddress);
}

// Serves all rows with one handler, telling them apart by the name of the button clicked. Without
// a current button it takes index 0. An index beyond the list, as with an empty list, is only
// logged.
void LANARServerMenu::ConnectToServer() {
  const ui::UIButton* clicked = ui::UIButton::current();
  const std::size_t index = clicked ? indexFromName(clicked->sceneObject().name()) : 0;
  if (index >= serverList.size()) {
    eng::Log::warning("ConnectToServer: no listed server " + std::to_string(index));
    return;
  }
  const ServerEntry entry = serverList[index];
  WaitingRoutine::Waiting("Connecting to player " + entry.name, false);
  ConnectServer(entry);
}

// The player data is set before connecting, so the chosen character is in place when the attempt
// begins.
void LANARServerMenu::ConnectServer(const ServerEntry& ent) {
  SetPlayerData();
  network().connect(ent);
  eng::Log::info("Connecting to " + ent.externalAddress + " " + ent.internalAddress);
}

void LANARServerMenu::SetPlayerData() {
  const std::optional<Parameters> chosen = OrbUtilities::OrbUtility::GetCharacterParameterFromPP();
  // With no stored character the name is empty, which replaces whatever an earlier attempt had
  // set.
  network().setPlayerData(chosen ? chosen->characterName : "");
}

void LANARServerMenu::OnConnect(bool success, const std::string& message) {
  mMessage = message;
  if (success) {
    // The variant of the match scene follows the scene the player is in: a name containing "IAM"
    // leads to the IAM match scene. A channel still joined is left first.
    const bool iam = eng::engine().activeSceneName().find("IAM") != std::string::npos;
    if (network().inChannel()) network().leaveChannel();
    network().joinChannel(kMatchChannel,
                          iam ? ConstantKey::S_NetSceneNameIAM : ConstantKey::S_NetSceneName);
    return;
  }
  WaitingRoutine::StopWaiting();
  WaitingRoutine::ConnectionProblem(message, kConnectFailureSeconds);
  StopLocalServerIfRunning();
  returnToSeeking();
}

// Shows the empty, seeking state first and then asks for the current list. If the panel is hidden,
// CheckServerList() returns early and that state remains.
void LANARServerMenu::returnToSeeking() {
  clearGrid();
  if (eng::SceneObject* seeking = serverSeekingUI.get()) seeking->setActive(true);
  CheckServerList();
}

void LANARServerMenu::OnNetworkJoinChannel(int /*channelID*/, bool success,
                                           const std::string& message) {
  WaitingRoutine::StopWaiting();
  if (success) {
    if (eng::SceneObject* panel = serverPanel.get()) panel->setActive(false);
    // Only the host sets the limit, which closes the match channel to a third player.
    if (network().isHost()) network().setChannelLimit(kMatchChannel, kMatchPlayers);
  } else {
    WaitingRoutine::ConnectionProblem(message, kJoinFailureSeconds);
    // Joining failed although the connection stands, so it is dropped here. Should the disconnect
    // handler also ask for the server to stop, the check in StopLocalServerIfRunning() keeps it to
    // one routine.
    network().disconnect();
    StopLocalServerIfRunning();
  }
  eng::Log::info("OnNetworkJoinChannel: " + message);
}

void LANARServerMenu::OnNetworkDisconnect() {
  // With a local server the pause is lifted at the end of stopServerRoutine(); on a joining device
  // no such routine runs, so it is lifted here.
  if (network().serverRunning())
    StopLocalServerIfRunning();
  else if (Pause::isPaused)
    Pause::ResetPause();
  returnToSeeking();
  mMessage = "OnNetworkDisconnect Disconnected!";
  eng::Log::info(mMessage);
  WaitingRoutine::StopWaiting();
}

void LANARServerMenu::OnNetworkLeaveChannel() {
  eng::Log::info("OnNetworkLeaveChannel Enter!");
}

void LANARServerMenu::OnNetworkError(const std::string& message) {
  mMessage = message;
  eng::Log::info(message);
  if (ui::UIButton* start = startServerBtn.get()) start->setIsEnabled(false);
  StopLocalServerIfRunning();
}

void LANARServerMenu::StopLocalServerIfRunning() {
  // The server still counts as running during the first half second of the routine. The handle
  // check keeps a second failure in that time from starting another one.
  if (!network().serverRunning() || eng::engine().routineRunning(stopping_)) return;
  stopping_ = startRoutine(stopServerRoutine());
}

eng::Routine LANARServerMenu::stopServerRoutine() {
  // Both waits are counted in real seconds, as the routine may run while the game is paused; it
  // lifts that pause itself near the end.
  co_await eng::waitRealSeconds(0.5);
  eng::Log::info("Before Stopping Server! ");
  network().stopServer();
  eng::Log::info("StopServer Server Stopped! Exit");
  mMessage = "Server stopped";
  co_await eng::waitRealSeconds(0.5);
  // Clearing the list first makes ShowServerTable() take its empty branch, which removes the rows
  // and shows the seeking sign until the lobby reports again.
  serverList.clear();
  ShowServerTable();
  if (Pause::isPaused) Pause::ResetPause();
  if (ui::UIButton* start = startServerBtn.get()) start->setIsEnabled(true);
}

// The loaders are looked up once, in Awake; one that was not found or no longer exists is passed
// over.
void LANARServerMenu::showLoaders(bool show) {
  for (eng::ObjectRef loader : {_loaderBox, _loaderWheel})
    if (eng::SceneObject* o = loader.get())
      for (ui::Tween* t : ui::Tween::below(*o)) t->play(show);
}

// The strings are the registered names, separate from the C++ identifiers: renaming a member does
// not rename its entry. The handlers listed take no parameters.
REGISTER_COMPONENT(LANARServerMenu, field("serverTcpPort", &LANARServerMenu::serverTcpPort),
                   field("wait", &LANARServerMenu::wait),
                   field("mMessage", &LANARServerMenu::mMessage),
                   field("serverPanel", &LANARServerMenu::serverPanel),
                   field("serverButtonTemplate", &LANARServerMenu::serverButtonTemplate),
                   field("serverGrid", &LANARServerMenu::serverGrid),
                   field("serverSeekingUI", &LANARServerMenu::serverSeekingUI),
                   field("startServerBtn", &LANARServerMenu::startServerBtn),
                   field("autoConnectToFirstServer", &LANARServerMenu::autoConnectToFirstServer),
                   field("_autoConnectToFirstServer", &LANARServerMenu::_autoConnectToFirstServer),
                   field("uiLayer", &LANARServerMenu::uiLayer),
                   handler("ResetServerMenu", &LANARServerMenu::ResetServerMenu),
                   handler("StartLocalServer", &LANARServerMenu::StartLocalServer),
                   handler("CheckServerList", &LANARServerMenu::CheckServerList),
                   handler("AutoConnectToFirstServer", &LANARServerMenu::AutoConnectToFirstServer),
                   handler("ConnectToServer", &LANARServerMenu::ConnectToServer))

}  // namespace arbook
