// Scenario steps for sessions that talk to web services, so that a scenario can run the app
// against local stand-ins instead of the internet:
//
//   web serve KEY STATUS BODY    a server on 127.0.0.1 answers every GET with STATUS and BODY (the
//                                rest of the line); its address goes into the configuration at KEY
//   web unreachable KEY          KEY gets a loopback address where nothing listens
//   web wait                     waits, in real time and without running frames, until every web
//                                request in flight has completed (at most 20 s)
//   web requests KEY N           expects the server of KEY to have answered N requests
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/web/WebRequestSystem.h"

namespace eng {
namespace {

// One stand-in service: a fixed answer to every GET.
class StandInServer {
 public:
  StandInServer(int status, std::string body) : status_(status), body_(std::move(body)) {
    server_.set_keep_alive_max_count(1);
    server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (port_ > 0 && !server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~StandInServer() {
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }
  bool listening() const { return port_ > 0; }
  std::string url(const std::string& key) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + key;
  }
  int requests() const { return requests_; }

 private:
  httplib::Server server_;
  int status_;
  std::string body_;
  int port_ = -1;
  std::atomic<int> requests_ = 0;
  std::thread thread_;
};

// The stand-ins of one session live as long as its engine.
class StandInServices : public EngineSystem {
 public:
  std::map<std::string, std::unique_ptr<StandInServer>> byKey;
};

StandInServices& servicesOf(Engine& engine) {
  if (auto* services = engine.system<StandInServices>()) return *services;
  auto services = std::make_shared<StandInServices>();
  engine.addSystem(services);
  return *services;
}

void setConfig(Engine& engine, const std::string& key, const std::string& value) {
  nlohmann::json* at = &engine.mutableConfig();
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? dot : dot - start);
    if (!at->is_object()) *at = nlohmann::json::object();
    if (dot == std::string::npos) {
      (*at)[part] = value;
      return;
    }
    at = &(*at)[part];
    start = dot + 1;
  }
}

int closedLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

void serve(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() < 4) return ctx.fail("web serve takes KEY STATUS BODY");
  const std::string key = args.word(1);
  auto server = std::make_unique<StandInServer>(static_cast<int>(args.number(2)), args.rest(3));
  if (!server->listening()) return ctx.fail("web serve: no loopback port for " + key);
  setConfig(ctx.engine(), key, server->url(key));
  servicesOf(ctx.engine()).byKey[key] = std::move(server);
}

void unreachable(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() < 2) return ctx.fail("web unreachable takes KEY");
  setConfig(ctx.engine(), args.word(1),
            "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/" + args.word(1));
}

void waitForRequests(ScenarioContext& ctx) {
  auto* web = ctx.engine().system<WebRequestSystem>();
  if (!web) return ctx.fail("web wait: web requests are not available");
  if (!web->waitForCompletions(std::chrono::seconds(20)))
    ctx.fail("web wait: requests still running after 20 s");
}

void expectRequests(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() < 3) return ctx.fail("web requests takes KEY N");
  auto& services = servicesOf(ctx.engine()).byKey;
  auto it = services.find(args.word(1));
  if (it == services.end()) return ctx.fail("web requests: no server serves " + args.word(1));
  int expected = static_cast<int>(args.number(2));
  if (it->second->requests() != expected)
    return ctx.fail("expected " + std::to_string(expected) + " request(s) to " + args.word(1) +
                    ", got " + std::to_string(it->second->requests()));
  ctx.pass();
}

}  // namespace
}  // namespace eng

namespace eng {

void registerWebScenarioSteps() {
  eng::registerScenarioStep("web", [](eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
    const std::string what = args.size() > 0 ? args.word(0) : "";
    if (what == "serve") return eng::serve(ctx, args);
    if (what == "unreachable") return eng::unreachable(ctx, args);
    if (what == "wait") return eng::waitForRequests(ctx);
    if (what == "requests") return eng::expectRequests(ctx, args);
    ctx.fail("unknown web step \"" + what + "\" (serve, unreachable, wait, requests)");
  });
}

}  // namespace eng
