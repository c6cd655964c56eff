/*
 * If a server runs at start, a routine waits 0.1 s of real time, independent of the game clock,
 * and then stops it; otherwise no routine is started.
 */
#include "lan/DisconnectServer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {

void DisconnectServer::Start() {
  if (eng::net::network().serverRunning()) startRoutine(stopServer());
}

eng::Routine DisconnectServer::stopServer() {
  co_await eng::waitRealSeconds(kSettleSeconds);
  eng::net::network().stopServer();
  eng::Log::info("DisconnectServer: the local server is stopped");
  co_await eng::waitRealSeconds(kSettleSeconds);
}

REGISTER_COMPONENT(DisconnectServer)

}  // namespace arbook
