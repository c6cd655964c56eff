#pragma once
// A decoded picture (grey, BGR or BGRA, 8 or 16 bits) as a texture: the one conversion behind
// picture resources and decoded picture bytes.
#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "platform/engine/Resources.h"

namespace eng {

std::shared_ptr<Texture> textureFromImage(const cv::Mat& image, std::string name);

}  // namespace eng
