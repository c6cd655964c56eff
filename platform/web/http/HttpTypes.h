// What a GET returns and the limits it runs under.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace eng::http {

// Caps that keep a slow or hostile server from holding a request or memory for long.
struct HttpLimits {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
  std::string caCertificatesPem;  // extra trusted certificates (PEM); empty: the system's store
};

// The outcome of one GET. A request either succeeded (empty error) or failed with a readable
// error; an HTTP status of 400 or above is a failure too, with the body kept.
struct HttpResult {
  long status = 0;  // HTTP status; 0 for local files and when no answer arrived
  std::string error;
  std::string body;  // raw bytes of the body
  // The time limit ran out, before or during the answer: a server that trickles its answer is
  // as good as one that gives none.
  bool timedOut = false;

  bool succeeded() const { return error.empty(); }
};

}  // namespace eng::http
