#pragma once
// A 24-bit RGB picture made in code, as a snapshot needs: created at a size, filled by reading the
// screen back, applied, then encoded as PNG or shown as a texture.
//
//   RgbTexture shot(screen.width, screen.height);
//   shot.readPixels({0, 0, screen.width, screen.height}, 0, 0);
//   shot.apply();
//   writeFileBytes(path, shot.encodeToPng());
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RgbImage.h"

namespace eng {

struct Texture;

class RgbTexture {
 public:
  // A black picture; a size below 1 is taken as 1.
  RgbTexture(int width, int height);

  int width() const { return pixels_.width; }
  int height() const { return pixels_.height; }
  const RgbImage& pixels() const { return pixels_; }

  // Copies the screen rectangle as last drawn by the cameras (pixels from the bottom-left corner;
  // without the alerts and the activity indicator over it, the system's windows) into the
  // picture with its bottom-left corner at (destX, destY). What falls outside the screen or the
  // picture is left out. False when nothing could be read (no render system, nothing overlaps).
  bool readPixels(PixelArea source, int destX, int destY);
  // Takes the pixels read so far as the picture's contents (what texture() shows).
  void apply();
  // PNG file contents of the pixels.
  std::vector<std::uint8_t> encodeToPng() const { return encodePng(pixels_); }
  // The picture as of the last apply(), as a texture widgets and materials take (opaque).
  std::shared_ptr<const Texture> texture() const { return applied_; }

 private:
  RgbImage pixels_;
  std::shared_ptr<const Texture> applied_;
};

// Reads the whole screen as last shown (alerts and the activity indicator included) and writes it
// as a PNG file; false (logged) on failure.
bool saveScreenshot(const std::filesystem::path& file);

}  // namespace eng
