/*
 * Finds a picture's size by walking its header bytes, trying PNG first and then JPEG. Both parsers
 * read through Reader, whose failure is sticky: reads past the end give 0, so several fields can
 * be read before one check of ok().
 */
#include "platform/engine/PictureSize.h"

#include <cstdint>

namespace eng {
namespace {

// Reads big-endian numbers from the bytes; reading past the end makes it fail for good.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::uint32_t number(std::size_t count) {
    std::uint32_t value = 0;
    // The bytes 0x01 0x02 give (1 << 8) | 2 = 258. A count above 4 would push the first bytes out
    // of the 32 bits.
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | byte();
    return value;
  }
  std::uint32_t byte() {
    if (at_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return std::to_integer<std::uint32_t>(bytes_[at_++]);
  }
  void skip(std::size_t count) {
    // Compares with what is left instead of adding first, so a huge count cannot overflow. at_
    // never passes the size, so the subtraction cannot wrap.
    if (count > bytes_.size() - at_) ok_ = false;
    at_ = ok_ ? at_ + count : bytes_.size();
  }

 private:
  std::span<const std::byte> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::optional<PictureSize> pngSize(std::span<const std::byte> bytes) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Reader in(bytes);
  for (std::uint8_t expected : kSignature)
    if (in.byte() != expected) return std::nullopt;
  in.skip(4);
  if (in.number(4) != 0x49484452) return std::nullopt;  // "IHDR"
  // Braced initialisers are evaluated left to right, so the first number read is the width.
  // Ordinary function arguments would not guarantee that order.
  PictureSize size{in.number(4), in.number(4)};
  if (!in.ok()) return std::nullopt;
  return size;
}

// Start-of-frame markers carry the size; the others are skipped by their length.
bool isStartOfFrame(std::uint32_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<PictureSize> jpegSize(std::span<const std::byte> bytes) {
  Reader in(bytes);
  if (in.byte() != 0xff || in.byte() != 0xd8) return std::nullopt;
  while (in.ok()) {
    if (in.byte() != 0xff) return std::nullopt;
    std::uint32_t marker = in.byte();
    while (marker == 0xff) marker = in.byte();  // fill bytes
    // The image ends or its compressed data begins here, so no size can follow in the header.
    if (!in.ok() || marker == 0xd9 || marker == 0xda) return std::nullopt;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
    const std::uint32_t length = in.number(2);
    // The length includes its own two bytes, already read: 16 leaves 14 to skip. Below 2, the
    // unsigned subtraction further down would wrap.
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      in.skip(1);  // precision
      // JPEG stores the height before the width, the reverse of PNG.
      const std::uint32_t height = in.number(2);
      const std::uint32_t width = in.number(2);
      if (!in.ok()) return std::nullopt;
      return PictureSize{width, height};
    }
    in.skip(length - 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(std::span<const std::byte> bytes) {
  if (auto size = pngSize(bytes)) return size;
  return jpegSize(bytes);
}

}  // namespace eng
