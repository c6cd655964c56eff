#pragma once
// A picture file's bytes (PNG or JPEG, as a web request for a "file://" address yields them)
// decoded into a texture; none, with an error line, when they are not a picture.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Resources.h"

namespace eng {

std::shared_ptr<Texture> decodeTexture(std::span<const std::byte> bytes, std::string name);

}  // namespace eng
