/*
 * Starts GETs on the running engine's HTTP client and brings each result back through a State
 * shared by the request object, the client's callback and a main-thread task. The callback only
 * posts the task; the task stores the result and sets done when the queue runs it, and until then
 * the accessors return empty values. Those fields have no lock, so requests are read and dropped
 * on the main thread.
 */
#include "platform/web/WebRequest.h"

#include <atomic>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/web/WebRequestSystem.h"

namespace eng {

// Shared by the request, the worker's callback and the task it posts, so either side may go first.
struct WebRequest::State {
  std::string url;
  bool done = false;  // main thread only, like result
  http::HttpResult result;
  http::HttpClient::RequestId id = 0;
  // Weak, so a request that outlives the system does not keep the HTTP client alive.
  std::weak_ptr<http::HttpClient> client;
  std::shared_ptr<WebRequestSystem::Tracker> tracker;
  std::atomic<bool> settled = false;  // completion posted or request abandoned: counted once

  void settle() {
    // exchange() returns the former value, so of the callback and abandon() only the first to
    // arrive lowers the count. States from failedAtOnce() have no tracker.
    if (tracker && !settled.exchange(true)) tracker->end();
  }
};

namespace {

const std::string kNoRequest = "no web request was started";
const std::string kEmpty;

// Gives a state that is done from the start, so a routine waiting on it goes on and reads the
// error like that of any failed request.
std::shared_ptr<WebRequest::State> failedAtOnce(std::string url, std::string error) {
  auto state = std::make_shared<WebRequest::State>();
  state->url = std::move(url);
  state->done = true;
  state->result.error = std::move(error);
  return state;
}

WebRequestSystem* runningSystem() {
  return Engine::hasCurrent() ? Engine::current().system<WebRequestSystem>() : nullptr;
}

}  // namespace

WebRequest WebRequest::get(std::string url) {
  WebRequestSystem* system = runningSystem();
  if (!system) return WebRequest(failedAtOnce(std::move(url), "web requests are not available"));
  return get(std::move(url), system->client()->defaultLimits());
}

WebRequest WebRequest::get(std::string url, const http::HttpLimits& limits) {
  WebRequestSystem* system = runningSystem();
  if (!system) return WebRequest(failedAtOnce(std::move(url), "web requests are not available"));

  auto state = std::make_shared<State>();
  state->url = url;
  state->client = system->client();
  state->tracker = system->tracker();
  // Counted before the client gets the request, since the callback may run before get() returns
  // and must find the count already raised.
  state->tracker->begin();
  MainThreadQueue* queue = &system->mainThread();
  state->id = system->client()->get(std::move(url), limits, [state, queue](http::HttpResult r) {
    if (state->settled.load()) return;  // abandoned meanwhile
    queue->post([state, result = std::move(r)]() mutable {
      state->result = std::move(result);
      state->done = true;
    });
    // After the post, so that once the count reaches 0 the completions are already in the queue.
    state->settle();
  });
  return WebRequest(std::move(state));
}

std::string WebRequest::dataPath() {
  WebRequestSystem* system = runningSystem();
  return system ? system->dataPath() : std::string();
}

std::string WebRequest::packagedAssetUrl(std::string_view relativePath) {
  return "jar:file://" + dataPath() + "!/assets/" + std::string(relativePath);
}

WebRequest::~WebRequest() {
  abandon();
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    abandon();
    state_ = std::move(other.state_);
  }
  return *this;
}

void WebRequest::abandon() {
  // Nothing is left to cancel once the result is in or its task is posted. A task still queued
  // holds its own reference to the state and writes there harmlessly.
  if (!state_ || state_->done || state_->settled.load()) {
    state_.reset();
    return;
  }
  if (auto client = state_->client.lock()) client->cancel(state_->id);
  state_->settle();
  state_.reset();
}

const std::string& WebRequest::url() const {
  return state_ ? state_->url : kEmpty;
}
bool WebRequest::done() const {
  // An empty or moved-from request counts as done, so waiting on it does not hang; error() then
  // reports that none was started.
  return !state_ || state_->done;
}
const std::string& WebRequest::error() const {
  if (!state_) return kNoRequest;
  return state_->done ? state_->result.error : kEmpty;
}
long WebRequest::status() const {
  return state_ && state_->done ? state_->result.status : 0;
}
bool WebRequest::timedOut() const {
  return state_ && state_->done && state_->result.timedOut;
}
const std::string& WebRequest::text() const {
  return state_ && state_->done ? state_->result.body : kEmpty;
}
std::span<const std::byte> WebRequest::bytes() const {
  const std::string& body = text();
  return std::as_bytes(std::span<const char>(body.data(), body.size()));
}

WaitAwaiter WebRequest::operator co_await() const {
  // Captures the shared state and not this, so the request object may be moved during the wait.
  return waitUntil([state = state_] { return !state || state->done; });
}

}  // namespace eng
