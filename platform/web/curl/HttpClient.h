// GET requests on one worker thread: http and https through a curl multi loop, local files
// (file:// and the packaged-asset form) read on the same thread. The worker never runs app code:
// each completion callback is called on the worker and is expected to hand its result elsewhere
// (the engine's WebRequest posts it to the main thread's queue).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "platform/web/http/HttpTypes.h"
#include "platform/web/http/LocalFiles.h"

namespace eng::http {

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(HttpResult)>;

  explicit HttpClient(LocalFiles localFiles, HttpLimits defaults = {});
  // Stops the worker; requests still running are abandoned and their callbacks never run.
  ~HttpClient();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url` with the client's default limits. `done` runs exactly once, on the
  // worker thread, unless the request is cancelled or the client is destroyed first.
  RequestId get(std::string url, Callback done);
  RequestId get(std::string url, const HttpLimits& limits, Callback done);

  // Abandons a request and frees its connection. A callback already under way on the worker
  // still finishes, so callers keep what it touches alive (the engine's requests share state).
  void cancel(RequestId id);

  const HttpLimits& defaultLimits() const { return defaults_; }
  const LocalFiles& localFiles() const { return localFiles_; }

 private:
  struct Job {
    RequestId id;
    std::string url;
    HttpLimits limits;
    Callback done;
  };
  void run();

  LocalFiles localFiles_;
  HttpLimits defaults_;

  std::mutex mutex_;
  std::deque<Job> queued_;
  std::unordered_set<RequestId> cancelled_;
  RequestId nextId_ = 1;
  bool stopping_ = false;
  void* multi_ = nullptr;  // the curl multi handle, owned by the worker's lifetime

  std::thread thread_;
};

}  // namespace eng::http
