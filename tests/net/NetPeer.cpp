// A networked peer for the multi-process tests: an engine with the networking kit that reads one
// command a line on stdin and answers on stdout, each answer ending with "ok" or "fail REASON".
//
//   serve NAME ANNOUNCE_PORT       start a server on free loopback ports; prints "port N"
//   stopserver
//   connect ADDR1 ADDR2 PORT       waits for the result; prints "connected ID host 0|1"
//   data TEXT | timeout SECONDS | limit CHANNEL N
//   join CHANNEL SCENE             waits for the result
//   create PATH FUNCTION X Y Z     remote creation at (X, Y, Z) through the function ("-": none)
//   call|quick OBJECT ID TARGET ARG...  reliable or quick path; ARG: i:5 f:0.5 b:1 s:text v:1,2,3
//   q:1,0,0,0 wait-players N | wait-calls N | wait-objects N | wait-servers N | wait-disconnect
//   calls | objects | events | players | frames N | lobby PORT (0: any; prints "lobby N")
//   stale SECONDS
//   quit
// Waits give up after 10 s of real time.
#include <chrono>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/LobbyClient.h"
#include "platform/net/Module.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkedObject.h"
#include "tests/net/NetProbe.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace eng;
using namespace eng::testing;
using Clock = std::chrono::steady_clock;

// Grows for the life of the process and is never cleared, so the "events" command prints the whole
// history each time.
std::vector<std::string> events;

net::Target targetNamed(const std::string& name) {
  static const std::pair<const char*, net::Target> kTargets[] = {
      {"All", net::Target::All},
      {"Others", net::Target::Others},
      {"Host", net::Target::Host},
      {"AllSaved", net::Target::AllSaved},
      {"OthersSaved", net::Target::OthersSaved},
      {"HostSaved", net::Target::HostSaved}};
  // The match is exact and case-sensitive; an unknown name throws, which main turns into a "fail"
  // answer.
  for (auto& [n, t] : kTargets)
    if (name == n) return t;
  throw std::runtime_error("unknown target " + name);
}

net::Arg argFrom(const std::string& text) {
  // Drops the type letter and the colon: "i:5" leaves "5". Text shorter than two characters makes
  // substr throw, and that too ends as a "fail" answer.
  std::string v = text.substr(2);
  switch (text.at(0)) {
    case 'i':
      // The index names the variant alternative outright, so no implicit conversion between int,
      // float and bool can pick another one.
      return net::Arg(std::in_place_index<0>, std::stoi(v));
    case 'f':
      return net::Arg(std::in_place_index<1>, std::stof(v));
    case 'b':
      return net::Arg(std::in_place_index<2>, v == "1");
    case 's':
      return net::Arg(std::in_place_index<3>, v);
    case 'v': {
      glm::vec3 p;
      std::sscanf(v.c_str(), "%f,%f,%f", &p.x, &p.y, &p.z);
      return net::Arg(std::in_place_index<4>, p);
    }
    case 'q': {
      // The text gives w first, so "q:1,0,0,0" is the identity rotation.
      glm::quat q;
      std::sscanf(v.c_str(), "%f,%f,%f,%f", &q.w, &q.x, &q.y, &q.z);
      return net::Arg(std::in_place_index<5>, q);
    }
  }
  throw std::runtime_error("bad argument " + text);
}

// Carries out the commands on one engine. Network callbacks only note what happened, in `events`
// and in the two result members, and the waiting commands run frames until those notes or the
// network state satisfy them. Between commands main blocks on stdin and no frames run, which is
// why a test waits for calls or objects before it lists them.
class Peer {
 public:
  explicit Peer(const std::string& content) : fixture_(content) {
    net::NetworkSystem& n = net::network();
    n.connectResult.add([](bool ok, const std::string& m) {
      events.push_back(std::string("connect ") + (ok ? "ok " : "failed ") + m);
    });
    n.disconnected.add([this] {
      events.push_back("disconnected");
      // Never reset, so wait-disconnect succeeds at once when the connection was lost during an
      // earlier command.
      disconnected_ = true;
    });
    n.playerJoined.add([](const net::Player& p) {
      events.push_back("joined " + std::to_string(p.id) + " " + p.data);
    });
    n.playerLeft.add(
        [](const net::Player& p) { events.push_back("left " + std::to_string(p.id)); });
    n.joinChannelResult.add([this](int c, bool ok, const std::string& m) {
      // Stored in the form of an answer, so that the join command can return a refusal unchanged.
      joinResult_ = ok ? "ok" : "fail " + m;
      events.push_back("join " + std::to_string(c) + " " + joinResult_);
    });
    n.registerCreationFunction("CreateAvatar", [this](const Template& t, const net::Args& a) {
      // Expects position and rotation in this order, as the create command sends them. A missing
      // or differently typed argument throws.
      return fixture_.engine().instantiate(t, std::get<glm::vec3>(a.at(0)),
                                           std::get<glm::quat>(a.at(1)));
    });
  }

  // Runs frames until `done` holds or 10 s pass.
  bool until(const std::function<bool()>& done) {
    auto deadline = Clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline and before any frame, so one that already holds
    // returns at once.
    while (!done()) {
      if (Clock::now() > deadline) return false;
      net::network().waitForInbound(std::chrono::milliseconds(5));
      // Only a peer that has started its lobby spends the extra millisecond listening for
      // announcements.
      if (net::network().lobby().active())
        net::network().lobby().waitForAnnouncement(std::chrono::milliseconds(1));
      fixture_.runFrames(1);
    }
    return true;
  }

  std::string run(std::istringstream& in, const std::string& verb) {
    net::NetworkSystem& n = net::network();
    if (verb == "serve") {
      net::ServerConfig config;
      int announce = 0;
      in >> config.name >> announce;
      // The system picks a free port, which keeps test runs from colliding; the number printed
      // below is how the test learns it.
      config.tcpPort = 0;
      config.bindAddress = "127.0.0.1";
      config.announceAddress = "127.0.0.1";
      config.announcePort = static_cast<std::uint16_t>(announce);
      // Ten announcements a second leave ample margin below the stale time of 1 s that the lobby
      // test sets.
      config.announceInterval = 0.1;
      config.timeoutSeconds = 2;
      if (!n.startServer(config, {"Arena"})) return "fail server";
      std::cout << "port " << n.serverTcpPort() << "\n";
    } else if (verb == "stopserver") {
      n.stopServer();
    } else if (verb == "connect") {
      std::string a, b;
      int port = 0;
      in >> a >> b >> port;
      n.connect(a, b, static_cast<std::uint16_t>(port));
      if (!until([&] { return !n.isConnecting(); })) return "fail timeout";
      // The end of connecting may mean success or failure. On failure the latest event supplies
      // the reason.
      if (!n.isConnected()) return "fail " + events.back();
      // Streams print a bool as 0 or 1, which gives the "host 1" the tests compare with.
      std::cout << "connected " << n.playerId() << " host " << n.isHost() << "\n";
    } else if (verb == "data") {
      std::string d;
      in >> d;
      n.setPlayerData(d);
    } else if (verb == "timeout") {
      double s = 0;
      in >> s;
      n.setTimeout(s);
    } else if (verb == "limit") {
      int c = 0, m = 0;
      in >> c >> m;
      n.setChannelLimit(c, m);
    } else if (verb == "join") {
      int c = 0;
      std::string scene;
      in >> c >> scene;
      // Without this, the result of an earlier join, such as a refusal by a full channel, would
      // end the wait below before the new answer came.
      joinResult_.clear();
      n.joinChannel(c, scene);
      if (!until([&] { return !joinResult_.empty(); })) return "fail timeout";
      if (joinResult_ != "ok") return joinResult_;
      fixture_.runFrames(2);  // the scene loads
    } else if (verb == "create") {
      std::string path, function;
      glm::vec3 p;
      in >> path >> function >> p.x >> p.y >> p.z;
      n.instantiate(path, function == "-" ? "" : function, {p, glm::quat(1, 0, 0, 0)});
    } else if (verb == "call" || verb == "quick") {
      net::NetworkId object = 0;
      int id = 0;
      std::string target, a;
      in >> object >> id >> target;
      net::Args args;
      while (in >> a) args.push_back(argFrom(a));
      // The "ok" that follows says only that the call was handed over, not that anyone received
      // it; the tests use wait-calls for that.
      n.send(object, id, targetNamed(target),
             verb == "quick" ? net::Delivery::Quick : net::Delivery::Reliable, args);
    } else if (verb == "wait-players") {
      std::size_t want = 0;
      in >> want;
      // Needs the exact number, so the same command can wait for players to leave as well as to
      // join.
      if (!until([&] { return n.players().size() == want; })) return "fail timeout";
    } else if (verb == "wait-calls") {
      std::size_t want = 0;
      in >> want;
      // At least this many: the journal only grows, and several calls may arrive within one frame.
      if (!until([&] { return NetProbe::journal().size() >= want; })) return "fail timeout";
    } else if (verb == "wait-objects") {
      std::size_t want = 0;
      in >> want;
      if (!until([&] { return created().size() == want; })) return "fail timeout";
    } else if (verb == "wait-disconnect") {
      if (!until([&] { return disconnected_; })) return "fail timeout";
    } else if (verb == "lobby") {
      int port = 0;
      in >> port;
      if (!n.lobby().start(static_cast<std::uint16_t>(port), "127.0.0.1")) return "fail lobby";
      std::cout << "lobby " << n.lobby().port() << "\n";
    } else if (verb == "stale") {
      double s = 0;
      in >> s;
      n.lobby().setStaleSeconds(s);
    } else if (verb == "wait-servers") {
      std::size_t want = 0;
      in >> want;
      if (!until([&] { return n.lobby().servers().size() == want; })) return "fail timeout";
      // No frame runs between the wait and this loop, so it prints the list as the wait left it.
      for (const net::ServerEntry& s : n.lobby().servers())
        std::cout << "server " << s.name << " players " << s.players << " external "
                  << s.externalAddress << " internal " << s.internalAddress << "\n";
    } else if (verb == "frames") {
      int count = 0;
      in >> count;
      for (int i = 0; i < count; ++i) {
        net::network().waitForInbound(std::chrono::milliseconds(5));
        fixture_.runFrames(1);
      }
    } else if (verb == "calls") {
      for (const std::string& c : NetProbe::journal()) std::cout << "call " << c << "\n";
    } else if (verb == "events") {
      for (const std::string& e : events) std::cout << "event " << e << "\n";
    } else if (verb == "players") {
      for (const net::Player& p : n.players())
        std::cout << "player " << p.id << " " << p.data << " host " << p.isHost << "\n";
    } else if (verb == "objects") {
      for (NetProbe* p : created()) {
        glm::vec3 at = p->transform().position();
        std::cout << "object " << p->networkId() << " owner " << p->owner() << " mine "
                  << p->isOwner() << " awake-mine " << p->ownerAtAwake << " at " << at.x << ","
                  << at.y << "," << at.z << "\n";
      }
    } else {
      return "fail unknown command " + verb;
    }
    return "ok";
  }

 private:
  std::vector<NetProbe*> created() {
    std::vector<NetProbe*> out;
    // Leaves out the probes placed in the scene, with ids 7 and 8, so that wait-objects and
    // objects deal with remote creations alone.
    for (NetProbe* p : fixture_.engine().findObjectsOfType<NetProbe>())
      if (p->networkId() >= net::kFirstCreatedId) out.push_back(p);
    return out;
  }

  // Declared first, so the engine is up before the constructor body registers its callbacks with
  // the network.
  EngineFixture fixture_;
  std::string joinResult_;
  bool disconnected_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: net_peer CONTENT_DIR\n";
    return 2;
  }
  // Comes before the Peer, whose engine loads content that names the networking components.
  arbook::modules::registerPlatformNet();
  Peer peer(argv[1]);
  // stdout carries the answers; the peer's log goes to stderr, which the test shows on failure.
  Log::setListener([](const LogLine& l) { std::cerr << "[peer] " << l.text << "\n"; });
  std::string line;
  // Ends at "quit" or when the other side closes the pipe.
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    // A blank line gets no answer at all, so a sender must not wait for one.
    if (verb.empty()) continue;
    if (verb == "quit") break;
    std::string answer;
    // A bad argument or target fails its own command only; the process stays up for the next one.
    try {
      answer = peer.run(in, verb);
    } catch (const std::exception& e) {
      answer = std::string("fail ") + e.what();
    }
    // endl flushes, which a pipe needs: otherwise the answer and the lines printed before it could
    // sit in the buffer while the test waits.
    std::cout << answer << std::endl;
  }
  return 0;
}
