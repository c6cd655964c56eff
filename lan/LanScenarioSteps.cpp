// Scenario steps for sessions that talk to another process over the network, where frames alone
// do not wait for the other side:
//
//   net-frames N                     N frames, letting what arrived in before each
//   net-wait SECONDS scene NAME      frames until the scene is active, at most SECONDS of real time
//   net-wait SECONDS log "TEXT"      ... until such a line was printed
//   net-wait SECONDS players N       ... until the match channel holds N players
//   net-wait SECONDS characters N    ... until N battle characters exist
//   net-wait SECONDS disconnected    ... until the session has no connection
//   net-wait SECONDS no-server       ... until this device's server has stopped
//   net-wait SECONDS quiet "TEXT" S  ... until no line with TEXT was printed for S s of real time
//   quit                             the app quits (every component hears it), as when the
//                                    reader closes it; the session ends after the step's frame
//   expect-player NAME N             the battle character named NAME is player N
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "battle/AbstractCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {
namespace {

using eng::ScenarioArgs;
using eng::ScenarioContext;
using eng::net::network;

void frameWithIntake(eng::Engine& engine) {
  network().waitForInbound(std::chrono::milliseconds(1));
  engine.frame();
}

std::function<bool()> condition(ScenarioContext& ctx, const ScenarioArgs& a, std::string& what) {
  eng::Engine& e = ctx.engine();
  const std::string kind = a.size() > 1 ? a.word(1) : "";
  what = a.rest(1);
  if (kind == "scene" && a.size() == 3) {
    const std::string name = a.text(2);
    return [&e, name] { return e.activeSceneName() == name; };
  }
  if (kind == "log" && a.size() == 3) {
    const std::string text = a.text(2);
    return [text] { return eng::Log::contains(text); };
  }
  if (kind == "players" && a.size() == 3) {
    const auto n = static_cast<std::size_t>(a.number(2));
    return [n] { return network().inChannel() && network().players().size() == n; };
  }
  if (kind == "characters" && a.size() == 3) {
    const auto n = static_cast<std::size_t>(a.number(2));
    return [&e, n] { return e.findObjectsOfType<AbstractCharacter>().size() == n; };
  }
  if (kind == "quiet" && a.size() == 4) {
    const std::string text = a.text(2);
    const auto quiet = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(a.number(3)));
    auto since =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    auto seen = std::make_shared<std::size_t>(eng::Log::count(text));
    return [text, quiet, since, seen] {
      const auto now = std::chrono::steady_clock::now();
      if (const std::size_t count = eng::Log::count(text); count != *seen) {
        *seen = count;
        *since = now;
      }
      return now - *since >= quiet;
    };
  }
  if (kind == "disconnected") return [] { return !network().isConnected(); };
  if (kind == "no-server") return [] { return !network().serverRunning(); };
  return {};
}

void netWait(ScenarioContext& ctx, const ScenarioArgs& a) {
  std::string what;
  std::function<bool()> done = a.size() >= 2 ? condition(ctx, a, what) : nullptr;
  if (!done)
    return ctx.fail(
        "net-wait: expected SECONDS scene NAME | log TEXT | players N | "
        "characters N | disconnected | no-server");
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(a.number(0)));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return ctx.fail("net-wait: " + what + " did not happen within " + a.word(0) + " s");
    frameWithIntake(ctx.engine());
  }
  ctx.pass();
}

void netFrames(ScenarioContext& ctx, const ScenarioArgs& a) {
  const int n = static_cast<int>(a.number(0));
  for (int i = 0; i < n; ++i) frameWithIntake(ctx.engine());
}

void quit(ScenarioContext& ctx, const ScenarioArgs&) {
  ctx.engine().quitApplication();
  frameWithIntake(ctx.engine());
}

void expectPlayer(ScenarioContext& ctx, const ScenarioArgs& a) {
  eng::ObjectRef o = ctx.object(a.text(0));
  if (!o) return;
  auto* character = o->getComponent<AbstractCharacter>();
  if (!character) return ctx.fail("expect-player: \"" + a.text(0) + "\" is no battle character");
  const int number = character->parameters().playerNumber;
  if (number != static_cast<int>(a.number(1)))
    return ctx.fail("expect-player: \"" + a.text(0) + "\" is player " + std::to_string(number));
  ctx.pass();
}

}  // namespace

void registerLanScenarioSteps() {
  eng::registerScenarioStep("expect-player", expectPlayer);
  eng::registerScenarioStep("quit", quit);
  eng::registerScenarioStep("net-wait", netWait);
  eng::registerScenarioStep("net-frames", netFrames);
}

}  // namespace arbook
