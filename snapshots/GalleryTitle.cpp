/*
 * Formats a scene name and a calendar time into a picture title, and reads the clock for callers
 * that want the present moment.
 */
#include "snapshots/GalleryTitle.h"

#include <cstdio>

namespace arbook {

std::string galleryTitle(std::string_view sceneName, const std::tm& t) {
  char stamp[64];
  // tm_mon counts from 0 and tm_year from 1900: March 2026 is held as 2 and 126 and prints as 03
  // and 26.
  std::snprintf(stamp, sizeof stamp, "_%02d-%02d-%02d_%02d.%02d.%d.png", t.tm_mday, t.tm_mon + 1,
                t.tm_year % 100, t.tm_hour, t.tm_min, t.tm_sec);
  return std::string(sceneName) + stamp;
}

std::tm localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace arbook
