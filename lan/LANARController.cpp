/*
 * Brings the players into the LAN match and pauses it while someone has to be waited for. After
 * the channel is joined each device creates its own character, and the host also starts a check
 * that runs every frame. Both devices report found and lost markers to the host, where
 * trackingLostCounter holds the number of open reasons to wait; a joining player adds one for a
 * while. The host's check compares that count with the pause state and sends pause or resume to
 * the other device.
 */
#include "lan/LANARController.h"

#include "app/shared/ConstantKey.h"
#include "app/shared/Pause.h"
#include "app/shared/WaitingRoutine.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {
namespace {

using eng::net::network;
using eng::net::Target;

std::string playerText(int player) {
  return std::to_string(player);
}

}  // namespace

LANARController::LANARController() : pauseMessage(ConstantKey::M_Tracking) {}

// Registered before Start, because InstantiatePlayer creates the character through this function.
// The arguments' count and types are checked first, since std::get throws on a value of another
// type.
void LANARController::Awake() {
  network().registerCreationFunction(
      kCreateAvatar, [](const eng::Template& t, const eng::net::Args& a) -> eng::ObjectRef {
        if (a.size() != 2 || !std::holds_alternative<glm::vec3>(a[0]) ||
            !std::holds_alternative<glm::quat>(a[1])) {
          eng::Log::warning("CreateAvatar needs a position and a rotation");
          return {};
        }
        return eng::engine().instantiate(t, std::get<glm::vec3>(a[0]), std::get<glm::quat>(a[1]));
      });
}

void LANARController::OnDestroy() {
  network().unregisterCreationFunction(kCreateAvatar);
}

void LANARController::Start() {
  pathToCharacters = "Characters/";
  network().setTimeout(kTimeoutSeconds);
  startRoutine(connection());
}

// Both handlers capture `this`; OnDisable removes them so that no event reaches a disabled or
// destroyed controller.
void LANARController::OnEnable() {
  joined_ = network().playerJoined.add([this](const eng::net::Player& p) { OnPlayerJoined(p); });
  left_ = network().playerLeft.add([this](const eng::net::Player& p) { OnPlayerLeft(p); });
}

void LANARController::OnDisable() {
  network().playerJoined.remove(joined_);
  network().playerLeft.remove(left_);
  joined_ = left_ = 0;
}

// The check runs on the host alone, so the decision to pause is made in one place. The joiner just
// shows that it is ready and waits for the host's calls.
eng::Routine LANARController::connection() {
  co_await eng::waitUntil([] { return network().inChannel(); });
  if (network().isHost()) {
    startRoutine(lostTrackingCheck());
  } else {
    pauseMessage = kReady;
    WaitingRoutine::ChangeCurrentWaitingText(pauseMessage);
  }
  InstantiatePlayer();
}

// Stands in for the creation: the text tells whose character is missing by this device's role, and
// the scene is left for the server menu.
void LANARController::missingTemplate(const std::string& path) {
  eng::Log::error("No character template at " + path);
  WaitingRoutine::ConnectionProblem(
      network().isHost()
          ? "Error! Choosed character are not present, try to update or re-install the app!"
          : "Error! Opponent character are not present, try to update or re-install the app!",
      2);
  eng::engine().loadScene(ConstantKey::S_ServerMenu);
}

// A missing or empty saved name falls back to the default character. The template is loaded here
// before the network call, so a name this device cannot show is never announced to the other one.
// A name such as "a/b" is refused because of its slash, even if the path exists.
void LANARController::InstantiatePlayer() {
  const std::optional<Parameters> chosen = OrbUtilities::OrbUtility::GetCharacterParameterFromPP();
  const std::string name = chosen && !chosen->characterName.empty()
                               ? chosen->characterName
                               : ConstantKey::K_DefaultCharacterName;
  const std::string path = pathToCharacters + kMatchTemplates + name;
  // Only a plain name inside the character folder.
  const bool plain =
      eng::ResourceStore::isSafeRelativePath(name) && name.find('/') == std::string::npos;
  if (!plain || !eng::Resources::load<eng::Template>(path)) return missingTemplate(path);
  const eng::SceneObject* spawn = network().isHost() ? p1SpawnPoint.get() : p2SpawnPoint.get();
  // Without a spawn point the character is created at the origin, unrotated (glm takes w first).
  const glm::vec3 position = spawn ? spawn->transform().position() : glm::vec3(0.0f);
  const glm::quat rotation =
      spawn ? spawn->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  network().instantiate(path, kCreateAvatar, {position, rotation});
}

// The text is also stored, because RFC_OnPauseGame shows pauseMessage when the next pause begins.
void LANARController::showPauseMessage(const std::string& message) {
  pauseMessage = message;
  WaitingRoutine::ChangeCurrentWaitingText(pauseMessage);
}

// Reports to the host and leaves the count alone; the pause ends when the host's check says so.
// Until then a paused device shows that it waits for the opponent.
void LANARController::OnTrackingFound() {
  if (!network().isConnected() || eng::engine().sceneLoadPending()) return;
  rpc(ConstantKey::RFC_OnTrackingFound, Target::Host, static_cast<int>(network().playerId()));
  if (Pause::isPaused) showPauseMessage(ConstantKey::M_TrackingOpponent);
}

// The first call is swallowed and never reaches the host's count. Later ones are dropped without a
// connection or while another scene is about to load, since the match is being left then.
void LANARController::OnTrackingLost() {
  if (isFirstRun) {
    isFirstRun = false;
    return;
  }
  if (!network().isConnected()) return;
  const std::string me = playerText(network().playerId());
  if (eng::engine().sceneLoadPending()) {
    eng::Log::info("OnTrackingLost isQuitting == true on " + me);
    return;
  }
  eng::Log::info("OnTrackingLost " + me);
  rpc(ConstantKey::RFC_OnTrackingLost, Target::Host, static_cast<int>(network().playerId()));
  showPauseMessage(ConstantKey::M_Tracking);
}

// A device may speak for its own marker only: a report about player 1 sent by player 2 is refused.
// A call with no network sender is accepted.
bool LANARController::fromReporter(int player, const char* what) const {
  const eng::net::PlayerId sender = network().currentSender();
  if (sender == eng::net::kNoPlayer || sender == player) return true;
  eng::Log::warning(std::string("Refused ") + what + " for player " + playerText(player) +
                    " sent by player " + playerText(sender));
  return false;
}

// Stops at 0, so a found marker with no loss before it cannot cancel a later loss.
void LANARController::OnNetworkTrackingFound(int player) {
  if (!fromReporter(player, "a found marker")) return;
  eng::Log::info("+++Player " + playerText(player) + " OnNetworkTrackingFound!");
  if (trackingLostCounter > 0) --trackingLostCounter;
}

// Has no upper limit, because losses add up: with both markers lost the count is 2, and one found
// again leaves 1, so the match stays paused until the other is back.
void LANARController::OnNetworkTrackingLost(int player) {
  if (!fromReporter(player, "a lost marker")) return;
  eng::Log::info("---Player " + playerText(player) + " OnNetworkTrackingLost!");
  ++trackingLostCounter;
}

void LANARController::RFC_OnPauseGame() {
  eng::Log::info("OnPauseGame on player " + playerText(network().playerId()) + " " +
                 (Pause::isPaused ? "True" : "False"));
  // Shows this device's own message, so the two devices can give different reasons for the same
  // pause.
  Pause::PauseGame(pauseMessage);
}

void LANARController::RFC_OnUnPauseGame() {
  eng::Log::info("OnUnPauseGame on player " + playerText(network().playerId()) + " " +
                 (Pause::isPaused ? "True" : "False"));
  Pause::UnPauseGame();
}

void LANARController::RFC_TrackingLostUpdate(int remoteTrackingLostCounter) {
  eng::Log::info("RFC_TrackingLostUpdate on player " + playerText(remoteTrackingLostCounter));
  trackingLostCounter = remoteTrackingLostCounter;
}

// The test must come before the increment. A count above 0 means the match may be paused already,
// and the check sends nothing while the state stays the same, so the newcomer is told here. From 0
// the count rises to 1 and the check sends the pause itself.
void LANARController::OnPlayerJoined(const eng::net::Player& player) {
  eng::Log::info(playerText(player.id) + " Player " + player.data + " join the match!");
  if (trackingLostCounter > 0) rpc(ConstantKey::RFC_OnPauseGame, Target::OthersSaved);
  ++trackingLostCounter;
  showPauseMessage(ConstantKey::M_PlayerJoin);
  startRoutine(waitPlayer2());
}

// Clears every open reason at once, since a player who has left can no longer report a found
// marker and the count would stay above 0.
void LANARController::OnPlayerLeft(const eng::net::Player& player) {
  eng::Log::info(playerText(player.id) + " Player " + player.data + " leave the match!");
  if (trackingLostCounter > 0) {
    eng::Log::info("Player " + playerText(player.id) + " leave the game in pause!");
    trackingLostCounter = 0;
  }
}

// Takes back the reason that OnPlayerJoined added, once kJoinSeconds have passed. Real time is
// used so that the wait does not depend on the game clock during the pause.
eng::Routine LANARController::waitPlayer2() {
  // A stopwatch of real time, checked every frame.
  const float startedAt = eng::Time::realtimeSinceStartup();
  co_await eng::waitUntil(
      [startedAt] { return eng::Time::realtimeSinceStartup() - startedAt >= kJoinSeconds; });
  eng::Log::info("WaitPlayer2 finish, let the match begins!!!");
  // Like a found marker, never below 0: a marker found while the player was joining has already
  // taken the joining reason away, and a negative count would swallow the next lost marker.
  if (trackingLostCounter > 0) --trackingLostCounter;
  showPauseMessage(ConstantKey::M_TrackingOpponent);
}

// Acts on a difference between count and pause state, so a change sends one call and not one per
// frame. As the count goes 0, 1, 2, 1, 0, the pause is sent at the first 1 and the resume at the
// last 0. The local call is needed as well, because the remote one goes to the others only.
eng::Routine LANARController::lostTrackingCheck() {
  while (true) {
    if (trackingLostCounter <= 0 && Pause::isPaused) {
      rpc(ConstantKey::RFC_OnUnPauseGame, Target::OthersSaved);
      RFC_OnUnPauseGame();
    } else if (trackingLostCounter > 0 && !Pause::isPaused) {
      rpc(ConstantKey::RFC_OnPauseGame, Target::OthersSaved);
      RFC_OnPauseGame();
    }
    co_await eng::nextFrame();
  }
}

// Pause, resume and count updates are accepted from the host alone. The two marker reports carry
// no such limit, as the joiner sends them too; fromReporter checks their sender instead.
REGISTER_COMPONENT_DERIVED(LANARController, eng::net::NetworkedBehaviour,
                           field("pathToCharacters", &LANARController::pathToCharacters),
                           field("p1SpawnPoint", &LANARController::p1SpawnPoint),
                           field("p2SpawnPoint", &LANARController::p2SpawnPoint),
                           field("trackingLostCounter", &LANARController::trackingLostCounter),
                           field("isFirstRun", &LANARController::isFirstRun),
                           field("_characterName", &LANARController::_characterName),
                           field("pauseMessage", &LANARController::pauseMessage),
                           field("sendRfcToClient", &LANARController::sendRfcToClient),
                           handler("OnTrackingFound", &LANARController::OnTrackingFound),
                           handler("OnTrackingLost", &LANARController::OnTrackingLost),
                           remoteCall(ConstantKey::RFC_OnTrackingFound, "OnNetworkTrackingFound",
                                      &LANARController::OnNetworkTrackingFound),
                           remoteCall(ConstantKey::RFC_OnTrackingLost, "OnNetworkTrackingLost",
                                      &LANARController::OnNetworkTrackingLost),
                           remoteCall(ConstantKey::RFC_OnPauseGame, "RFC_OnPauseGame",
                                      &LANARController::RFC_OnPauseGame, eng::RemoteSender::Host),
                           remoteCall(ConstantKey::RFC_OnUnPauseGame, "RFC_OnUnPauseGame",
                                      &LANARController::RFC_OnUnPauseGame, eng::RemoteSender::Host),
                           remoteCall(ConstantKey::RFC_TrackingLostUpdate, "RFC_TrackingLostUpdate",
                                      &LANARController::RFC_TrackingLostUpdate,
                                      eng::RemoteSender::Host))

}  // namespace arbook
