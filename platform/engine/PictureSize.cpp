#include "platform/engine/PictureSize.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace eng {
namespace {

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

std::optional<PictureSize> pngSize(std::istream& in) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  return PictureSize{bigEndian(&head[16], 4), bigEndian(&head[20], 4)};
}

// Start-of-frame markers carry the size; the others are skipped by their length.
bool isStartOfFrame(int marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<PictureSize> jpegSize(std::istream& in) {
  unsigned char soi[2];
  if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xff || soi[1] != 0xd8)
    return std::nullopt;
  for (;;) {
    int byte = in.get();
    if (byte != 0xff) return std::nullopt;
    int marker = in.get();
    while (marker == 0xff) marker = in.get();  // fill bytes
    if (marker == EOF || marker == 0xd9 || marker == 0xda) return std::nullopt;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
    unsigned char length[2];
    if (!in.read(reinterpret_cast<char*>(length), 2)) return std::nullopt;
    const std::uint32_t size = bigEndian(length, 2);
    if (size < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      unsigned char frame[5];  // precision, height, width
      if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      return PictureSize{bigEndian(&frame[3], 2), bigEndian(&frame[1], 2)};
    }
    in.seekg(size - 2, std::ios::cur);
  }
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  if (auto size = pngSize(in)) return size;
  in.clear();
  in.seekg(0);
  return jpegSize(in);
}

}  // namespace eng
