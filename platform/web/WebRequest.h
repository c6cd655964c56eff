#pragma once
// A web GET whose completion arrives on the main thread. Start one, then wait for it in a routine:
//
//   WebRequest request = WebRequest::get(url);
//   co_await request;                       // resumes in the routine phase after completion
//   if (request.error().empty()) use(request.text());
//
// Addresses: http and https; "file://" + absolute path; and the packaged-asset form
// "jar:file://" + dataPath() + "!/assets/" + relative path, which reads the content's
// "StreamingAssets" folder. A failure (no network, time-out, a body above the cap, an HTTP status
// of 400 or more, a missing file) is an error text, never an exception. Destroying a request that
// is still running abandons it.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/web/http/HttpTypes.h"

namespace eng {

class WebRequest {
 public:
  WebRequest() = default;  // an empty request: done, with an error
  ~WebRequest();
  WebRequest(WebRequest&& other) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts a GET with the engine's default limits, or with the given ones.
  static WebRequest get(std::string url);
  static WebRequest get(std::string url, const http::HttpLimits& limits);

  // The packaged-asset address of a path relative to the packaged assets.
  static std::string packagedAssetUrl(std::string_view relativePath);
  // The app's data path as the packaged-asset form names it.
  static std::string dataPath();

  const std::string& url() const;
  bool done() const;
  // Empty while running and after a success.
  const std::string& error() const;
  long status() const;
  // The request ran out of time, whether or not an answer had begun.
  bool timedOut() const;
  const std::string& text() const;
  std::span<const std::byte> bytes() const;

  // `co_await request` resumes a routine once the request is done.
  WaitAwaiter operator co_await() const;

  struct State;

 private:
  explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void abandon();

  std::shared_ptr<State> state_;
};

}  // namespace eng
