#pragma once
// A picture file's bytes (PNG or JPEG, as a texture file or a web request for a "file://" address
// yields them) decoded into a texture; none, with an error line naming the picture, when they are
// not a picture or declare more than kMaxPictureSide pixels on a side (refused before decoding).
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Resources.h"

namespace eng {

std::shared_ptr<Texture> decodeTexture(std::span<const std::byte> bytes, std::string name);

}  // namespace eng
