/*
 * Sets up the HTTP client with the content folder as its local files, and counts requests whose
 * completion is still to be posted. WebRequest raises the count at the start and lowers it after
 * posting or abandoning, under the tracker's mutex. The tracker is shared, so a request that
 * outlives this system can still settle.
 */
#include "platform/web/WebRequestSystem.h"

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadQueue.h"

namespace eng {
namespace {

// The content folder stands for the installed app; its "StreamingAssets" are the packaged assets.
std::string dataPathOf(const Engine& engine) {
  if (engine.contentDir().empty()) return {};
  // Made absolute, so the path and the addresses built from it do not depend on a later change of
  // working directory.
  return std::filesystem::absolute(engine.contentDir()).lexically_normal().string();
}

}  // namespace

void WebRequestSystem::Tracker::begin() {
  std::lock_guard lock(mutex);
  ++inFlight;
}

void WebRequestSystem::Tracker::end() {
  {
    std::lock_guard lock(mutex);
    if (inFlight > 0) --inFlight;
  }
  // Notified after the lock is released, so a woken waiter can take the mutex straight away.
  changed.notify_all();
}

WebRequestSystem::WebRequestSystem(Engine& engine)
    : mainThread_(engine.mainThread()),
      dataPath_(dataPathOf(engine)),
      tracker_(std::make_shared<Tracker>()) {
  std::filesystem::path assets = dataPath_.empty()
                                     ? std::filesystem::path()
                                     : std::filesystem::path(dataPath_) / "StreamingAssets";
  client_ = std::make_shared<http::HttpClient>(http::LocalFiles(dataPath_, assets));
}

// The worker is joined here, before the engine's queue goes away.
WebRequestSystem::~WebRequestSystem() = default;

std::size_t WebRequestSystem::inFlight() const {
  std::lock_guard lock(tracker_->mutex);
  return tracker_->inFlight;
}

bool WebRequestSystem::waitForCompletions(std::chrono::milliseconds limit) const {
  std::unique_lock lock(tracker_->mutex);
  // True means the completions are queued, not delivered: done() changes only when the main thread
  // runs its queue.
  return tracker_->changed.wait_for(lock, limit, [this] { return tracker_->inFlight == 0; });
}

}  // namespace eng
