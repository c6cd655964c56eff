#pragma once
// The engine's web-request kit: one HTTP worker per engine, whose completions are posted to the
// main thread's queue. WebRequest is the interface components use; this system is what it runs on.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/web/curl/HttpClient.h"

namespace eng {

class Engine;
class MainThreadQueue;

class WebRequestSystem : public EngineSystem {
 public:
  explicit WebRequestSystem(Engine& engine);
  ~WebRequestSystem() override;

  // Requests started whose completion has not reached the main thread's queue yet.
  std::size_t inFlight() const;
  // Blocks the calling thread until inFlight() is 0 or `limit` has passed; true when it is 0.
  // Tests and scenarios use it to let real servers answer before simulated time moves on.
  bool waitForCompletions(std::chrono::milliseconds limit) const;

  const std::string& dataPath() const { return dataPath_; }
  const std::shared_ptr<http::HttpClient>& client() const { return client_; }

  // Counts requests between their start and the posting of their completion.
  struct Tracker {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::size_t inFlight = 0;
    void begin();
    void end();
  };
  const std::shared_ptr<Tracker>& tracker() const { return tracker_; }
  MainThreadQueue& mainThread() const { return mainThread_; }

 private:
  MainThreadQueue& mainThread_;
  std::string dataPath_;
  std::shared_ptr<Tracker> tracker_;
  std::shared_ptr<http::HttpClient> client_;
};

}  // namespace eng
