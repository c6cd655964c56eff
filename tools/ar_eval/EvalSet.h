// The page-recognition evaluation set: camera-like frames of the book's pages made with choices of
// their own (backgrounds, camera, lighting, blur, compression, occluders, camera paths), so that
// the tracker is scored on frames it was never tuned on. Every frame comes from the set's seed and
// its own number alone: the same seed gives the same frames on any machine and in any thread.
//
// The frames are written as JPEG files with a truth.txt beside them, one line per frame:
//   FRAME NAMES key=value...
// NAMES is "-" (no page) or the pages in view joined by ","; the tags name the frame's condition
// bucket ("bucket=tilt:25-40"), its clip (frames of one clip are one camera's run; a new clip is a
// new session) and the measured tilt (degrees) and page coverage (share of the frame).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace arbook::tools::evalset {

// A page that may appear in the frames: its name and its printed picture.
struct EvalPage {
  std::string name;
  cv::Mat picture;  // BGR
};

struct EvalSetOptions {
  std::uint32_t seed = 0x0b00c5e7;
  double share = 1.0;  // of the full set's frames per bucket (at least one frame or clip each)
  cv::Size frameSize{640, 480};
  double fieldOfView = 60.0;  // horizontal, degrees
  int threads = 4;
  std::vector<std::string> only;  // these buckets alone (all when empty)
};

// One bucket of the set: its label, how many stills or clips it holds in the full set.
struct Bucket {
  std::string label;
  int count;
  bool clip = false;  // a 30-frame camera run per count
};

// The buckets of the full set, in report order.
const std::vector<Bucket>& buckets();

// A picture of bold shapes or blended colours that is no page of the book, one for each number:
// filler for a library as large as a whole series of books.
cv::Mat otherPicture(int number);

// Writes the set into `folder` (created); returns the number of frames. Throws
// std::runtime_error when fewer than two pages are given or a file cannot be written.
int writeEvalSet(const std::vector<EvalPage>& pages, const std::filesystem::path& folder,
                 const EvalSetOptions& options);

}  // namespace arbook::tools::evalset
