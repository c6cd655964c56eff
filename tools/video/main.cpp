// make_page_video PAGE.png OUTPUT.avi: a camera's view of a printed page lying on a desk, as a
// Motion-JPEG video (no codec library needed to read it back): the page slides in from the right
// edge, is held still in the middle, then tilts back and forth as a hand would tilt the book.
// 640 x 360 at 10 frames a second, six seconds.
#include <cmath>
#include <cstdio>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace {

constexpr int kWidth = 640, kHeight = 360, kFps = 10;
constexpr double kSlideIn = 1.0, kHold = 2.5, kTilt = 2.5;  // seconds
constexpr double kPi = 3.14159265358979;

// A desk of soft wood-coloured grain, the same in every frame.
cv::Mat desk() {
  cv::Mat wood(kHeight, kWidth, CV_8UC3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double grain = 0.5 + 0.5 * std::sin(y * 0.09 + 2.5 * std::sin(x * 0.013 + y * 0.004));
      wood.at<cv::Vec3b>(y, x) = cv::Vec3b(cv::saturate_cast<uchar>(60 + 25 * grain),
                                           cv::saturate_cast<uchar>(95 + 30 * grain),
                                           cv::saturate_cast<uchar>(135 + 35 * grain));
    }
  return wood;
}

double ease(double t) {
  return t <= 0 ? 0 : t >= 1 ? 1 : t * t * (3 - 2 * t);
}

// Where the page's corners land at time t: a rectangle 60% of the frame's height tall, moved
// along x and turned about its horizontal middle line by a tilt, seen through a pinhole camera.
std::vector<cv::Point2f> pageCorners(cv::Size page, double t) {
  const double height = kHeight * 0.62, width = height * page.width / page.height;
  double shift = 0, tilt = 0, turn = 0;
  if (t < kSlideIn) {
    shift = (1 - ease(t / kSlideIn)) * (kWidth * 0.5 + width);
  } else if (t > kSlideIn + kHold) {
    const double u = (t - kSlideIn - kHold) / kTilt;
    tilt = 0.42 * std::sin(u * 2 * kPi);  // radians, back and forth
    turn = 0.12 * std::sin(u * kPi);
  }
  const double focal = kWidth * 1.1, distance = focal;  // the page at rest fills its size
  std::vector<cv::Point2f> corners;
  const double xs[] = {-width / 2, width / 2, width / 2, -width / 2};
  const double ys[] = {-height / 2, -height / 2, height / 2, height / 2};
  for (int i = 0; i < 4; ++i) {
    // Tilt about the x axis, then turn in the image plane.
    double y = ys[i] * std::cos(tilt), z = ys[i] * std::sin(tilt);
    double x = xs[i] * std::cos(turn) - y * std::sin(turn);
    y = xs[i] * std::sin(turn) + y * std::cos(turn);
    const double scale = focal / (distance + z);
    corners.emplace_back(float(kWidth / 2 + shift + x * scale), float(kHeight / 2 + y * scale));
  }
  return corners;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PAGE.png OUTPUT.avi\n", argv[0]);
    return 2;
  }
  const cv::Mat page = cv::imread(argv[1], cv::IMREAD_COLOR);
  if (page.empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  cv::VideoWriter video(argv[2], cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                        kFps, cv::Size(kWidth, kHeight));
  if (!video.isOpened()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  video.set(cv::VIDEOWRITER_PROP_QUALITY, 60);
  const cv::Mat background = desk();
  const std::vector<cv::Point2f> source = {
      {0, 0}, {float(page.cols), 0}, {float(page.cols), float(page.rows)}, {0, float(page.rows)}};
  const int frames = int((kSlideIn + kHold + kTilt) * kFps);
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kFps;
    const cv::Mat warp = cv::getPerspectiveTransform(source, pageCorners(page.size(), t));
    cv::Mat frame = background.clone();
    cv::warpPerspective(page, frame, warp, frame.size(), cv::INTER_AREA, cv::BORDER_TRANSPARENT);
    cv::GaussianBlur(frame, frame, {3, 3}, 0.6);  // a camera's softness
    video.write(frame);
  }
  std::printf("%s: %d frames\n", argv[2], frames);
  return 0;
}
