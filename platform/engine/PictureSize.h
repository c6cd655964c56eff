#pragma once
// The pixel size a PNG or JPEG declares in its header, read without decoding it, so that a
// picture too large to decode safely (a few megabytes of file can declare 30,000 x 30,000 pixels,
// gigabytes once decoded) is refused before any memory is spent on it.
#include <cstddef>
#include <optional>
#include <span>

namespace eng {

struct PictureSize {
  long long width = 0;
  long long height = 0;
};

// Larger pictures (on either side) are not decoded: far above any texture, atlas or font page the
// app draws, and a quarter of a gigabyte once decoded.
inline constexpr long long kMaxPictureSide = 8192;

// Null when the bytes are neither a PNG nor a JPEG, or the header is cut short.
std::optional<PictureSize> readPictureSize(std::span<const std::byte> bytes);

}  // namespace eng
