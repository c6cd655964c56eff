#pragma once
// The title a snapshot gets in the photo gallery: the scene's name, an underscore, the local date
// and time of the save as day-month-year_hours.minutes.seconds (two digits each, seconds without a
// leading zero) and ".png": a save in "Ant" on 7 March 2026 at 09:05:04 is
// "Ant_07-03-26_09.05.4.png". Two saves within one second in one scene get the same title.
#include <ctime>
#include <string>
#include <string_view>

namespace arbook {

std::string galleryTitle(std::string_view sceneName, const std::tm& localTime);
// The local time now.
std::tm localTimeNow();

}  // namespace arbook
