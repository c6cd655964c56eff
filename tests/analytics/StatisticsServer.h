#pragma once
// A statistics server on loopback that checks each request's signature with its copy of the
// secret key, as the real endpoint does, and keeps the markers it accepted.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "analytics/Md5.h"
#include "tests/web/LoopbackServer.h"

namespace arbook::testing {

inline const std::string kSecret = "Te5tSecr3t";
inline const char* const kFields[] = {"AppName", "OS",      "Country", "IP",   "Marker",
                                      "Timer",   "Counter", "Device",  "Date", "Shared"};

class StatisticsServer {
 public:
  explicit StatisticsServer(std::string secret) : secret_(std::move(secret)) {
    http.routes().Get("/add.php", [this](const httplib::Request& req, httplib::Response& res) {
      answer(req, res);
    });
    http.start();
  }

  // Markers (as reported) that the server refuses with a server error.
  void refuse(const std::string& reported) {
    std::lock_guard lock(mutex_);
    refused_.insert(reported);
  }
  std::vector<std::string> acceptedMarkers() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  int mostAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostAtOnce_;
  }

  eng::testweb::LoopbackServer http;

 private:
  void answer(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex_);
      mostAtOnce_ = std::max(mostAtOnce_, ++atOnce_);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // overlap would show
    std::string signedText;
    for (const char* field : kFields) signedText += req.get_param_value(field);
    const std::string marker = req.get_param_value("Marker");
    std::lock_guard lock(mutex_);
    --atOnce_;
    if (req.get_param_value("hash") != md5Hex(signedText + secret_)) {
      res.status = 403;
      res.set_content("bad signature", "text/plain");
    } else if (refused_.contains(marker)) {
      res.status = 500;
      res.set_content("<html><body>database down</body></html>", "text/html");
    } else {
      accepted_.push_back(marker);
      res.set_content("stored", "text/plain");
    }
  }

  std::string secret_;
  mutable std::mutex mutex_;
  std::set<std::string> refused_;
  std::vector<std::string> accepted_;
  int atOnce_ = 0;
  int mostAtOnce_ = 0;
};

}  // namespace arbook::testing
