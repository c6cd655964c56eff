#pragma once
// The explore atlas's own icons and interface pieces: buttons, bars, panels, rings, the mode
// symbols (eye, hot spots, magnifier, globe, question mark), fact symbols (hourglass, ruler,
// scales), a world map, and the habitats and foods the quiz pictures do not draw.
#include <string>

#include <opencv2/core.hpp>

namespace arbook::explore_atlas {

// Draws the icon into `area` of the BGR canvas; throws std::runtime_error for an unknown name.
void drawIcon(cv::Mat& canvas, const cv::Rect& area, const std::string& name);

bool knowsIcon(const std::string& name);

}  // namespace arbook::explore_atlas
