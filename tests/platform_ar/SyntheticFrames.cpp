/*
 * Draws test camera frames of a book page whose pose is known exactly, so a detector's answer can
 * be measured against it. renderView turns the view settings into a rotation, searches for the
 * distance that gives the asked coverage, warps the picture over a renderDesk background, may add
 * a blob and hands the result to degrade for light, blur and noise. Randomness comes from the
 * caller's generator, so adding or moving a draw changes the frames that follow. Geometry is
 * settled before degrade runs, which keeps the stored corners true.
 */
#include "tests/platform_ar/SyntheticFrames.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/PageGeometry.h"

namespace arbook::ar::vision::testing {
namespace {

double uniform(std::mt19937& rng, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(rng);
}

// The draws of one frame are made one statement at a time, in a fixed order: the order in which
// a call's arguments are evaluated differs between compilers, and so would the frames.
cv::Scalar anyColour(std::mt19937& rng) {
  const double third = uniform(rng, 0, 255);
  const double second = uniform(rng, 0, 255);
  const double first = uniform(rng, 0, 255);
  return cv::Scalar(first, second, third);
}

// Rodrigues reads the vector's direction as the axis and its length as the angle in radians, so
// `axis` must have length one: with length two, 30 degrees would turn by 60.
cv::Matx33d rotationAbout(cv::Vec3d axis, double degrees) {
  cv::Matx33d r;
  cv::Rodrigues(axis * (degrees * CV_PI / 180.0), r);
  return r;
}

// Picture pixels to frame pixels for a page at `pose`.
cv::Matx33d pageHomography(const PagePose& pose, cv::Size picture, double physicalWidth,
                           const CameraIntrinsics& camera) {
  // Scales by the width alone and moves the origin to the picture's centre. For 1000 pixels over
  // 0.2 m, s is 0.0002 and pixel column 0 lands at x = -0.1.
  const double s = physicalWidth / picture.width;
  const cv::Matx33d toMetres(s, 0, -s * picture.width / 2.0, 0, s, -s * picture.height / 2.0, 0, 0,
                             1);
  const cv::Matx33d& r = pose.rotation;
  // Page points have z = 0, so the rotation's third column drops out and the first two, with the
  // translation, form a 3x3 matrix.
  const cv::Matx33d columns(r(0, 0), r(0, 1), pose.translation[0], r(1, 0), r(1, 1),
                            pose.translation[1], r(2, 0), r(2, 1), pose.translation[2]);
  return camera.matrix() * columns * toMetres;
}

// Counts filled pixels rather than the quad's area, so parts outside the frame add nothing and a
// page out of view gives 0.
double visibleShare(const std::array<cv::Point2f, 4>& corners, cv::Size size) {
  cv::Mat mask(size, CV_8U, cv::Scalar(0));
  std::vector<cv::Point> quad;
  for (cv::Point2f c : corners) quad.emplace_back(cvRound(c.x), cvRound(c.y));
  cv::fillConvexPoly(mask, quad, cv::Scalar(255));
  return double(cv::countNonZero(mask)) / size.area();
}

}  // namespace

ViewSettings randomView(std::mt19937& rng) {
  ViewSettings v;
  v.tiltDegrees = uniform(rng, 0, 60);
  v.tiltAxisDegrees = uniform(rng, 0, 360);
  v.rollDegrees = uniform(rng, -180, 180);
  v.coverage = uniform(rng, 0.15, 0.9);
  v.offset = {uniform(rng, -0.15, 0.15), uniform(rng, -0.15, 0.15)};
  v.blurSigma = uniform(rng, 0, 1.5);
  v.noiseSigma = uniform(rng, 0, 8);
  v.gain = uniform(rng, 0.55, 1.35);
  v.bias = uniform(rng, -25, 25);
  v.gradient = uniform(rng, 0, 0.4);
  // The second draw happens just for the views that get a blob, about 40 percent, so the count of
  // draws varies between views.
  v.occlusion = uniform(rng, 0, 1) < 0.4 ? uniform(rng, 0.05, 0.25) : 0.0;
  return v;
}

cv::Mat renderDesk(cv::Size size, std::mt19937& rng) {
  cv::Mat desk(size, CV_8UC3, anyColour(rng) * 0.5 + cv::Scalar(60, 60, 60));
  for (int i = 0; i < 60; ++i) {
    const int y = int(uniform(rng, 0, size.height));
    const cv::Point c(int(uniform(rng, 0, size.width)), y);
    const int r = int(uniform(rng, 4, 70));
    switch (i % 3) {
      case 0:
        cv::circle(desk, c, r, anyColour(rng), cv::FILLED, cv::LINE_AA);
        break;
      case 1: {
        const cv::Scalar colour = anyColour(rng);
        const int height = int(uniform(rng, 4, 70));
        cv::rectangle(desk, cv::Rect(c, cv::Size(r, height)), colour, cv::FILLED);
        break;
      }
      default: {
        const int thickness = int(uniform(rng, 1, 6));
        const cv::Scalar colour = anyColour(rng);
        const int dy = int(uniform(rng, -90, 90));
        const int dx = int(uniform(rng, -90, 90));
        cv::line(desk, c, c + cv::Point(dx, dy), colour, thickness, cv::LINE_AA);
      }
    }
  }
  const char* words[] = {"insects", "chapter", "legs", "wings", "page 12", "habitat"};
  for (int i = 0; i < 4; ++i) {
    const cv::Scalar colour = anyColour(rng);
    const double scale = uniform(rng, 0.5, 1.5);
    const int x = int(uniform(rng, 0, size.width - 100));
    const int y = int(uniform(rng, 20, size.height));
    const char* word = words[int(uniform(rng, 0, 6))];
    cv::putText(desk, word, {x, y}, cv::FONT_HERSHEY_SIMPLEX, scale, colour, 2, cv::LINE_AA);
  }
  return desk;
}

cv::Mat degrade(cv::Mat frame, const ViewSettings& view, std::mt19937& rng) {
  cv::Mat light;
  // Floats hold values beyond 0 to 255 until the end: 255 at gain 1.35 and bias 25 is 369, clipped
  // only by the last conversion to bytes.
  frame.convertTo(light, CV_32FC3, view.gain, view.bias);
  if (view.gradient > 0) {
    const double angle = uniform(rng, 0, CV_2PI);
    const cv::Point2d along(std::cos(angle), std::sin(angle));
    for (int y = 0; y < light.rows; ++y) {
      cv::Vec3f* row = light.ptr<cv::Vec3f>(y);
      for (int x = 0; x < light.cols; ++x) {
        // Both axes are divided by the width, so t runs over about -0.5 to 0.5 when the gradient
        // lies along x; at 0.4 the factor goes from 0.8 to 1.2.
        const double t =
            ((x - light.cols / 2.0) * along.x + (y - light.rows / 2.0) * along.y) / light.cols;
        row[x] *= float(1.0 + view.gradient * t);
      }
    }
  }
  if (view.blurSigma > 0.2) cv::GaussianBlur(light, light, {0, 0}, view.blurSigma);
  if (view.noiseSigma > 0) {
    cv::Mat noise(light.size(), CV_32FC3);
    // randn uses OpenCV's own generator; seeding it from `rng` ties the noise to the test's seed.
    cv::theRNG().state = rng();
    cv::randn(noise, 0.0, view.noiseSigma);
    light += noise;
  }
  cv::Mat out;
  light.convertTo(out, CV_8UC3);
  return out;
}

SyntheticFrame renderView(const ReferenceImage& image, const CameraIntrinsics& camera,
                          cv::Size size, const ViewSettings& view, std::mt19937& rng) {
  const cv::Size picture = image.picture.size();
  SyntheticFrame out;
  const double axis = view.tiltAxisDegrees * CV_PI / 180.0;
  out.pose.rotation = rotationAbout({std::cos(axis), std::sin(axis), 0}, view.tiltDegrees) *
                      rotationAbout({0, 0, 1}, view.rollDegrees);
  // Place the centre along the ray through the offset point, then move along it until the
  // visible page covers the asked share of the frame.
  const cv::Vec3d ray((view.offset.x * size.width) / camera.fx,
                      (view.offset.y * size.height) / camera.fy, 1.0);
  double distance = 0.4;
  for (int step = 0; step < 12; ++step) {
    // The ray has z = 1, so `distance` is the depth, and the centre's place in the frame stays put
    // as it changes: offset 0.15 of 640 pixels is 96 from the optical centre at any depth.
    out.pose.translation = ray * distance;
    out.corners = projectPageCorners(out.pose, picture, image.physicalWidth, camera);
    const double share = visibleShare(out.corners, size);
    if (share <= 0) {
      distance *= 0.5;
      continue;
    }
    // Area falls roughly with the square of distance, hence the root. Share 0.6 for an asked 0.15
    // gives 2, held to 1.4, so a large error takes several steps.
    distance *= std::clamp(std::sqrt(share / view.coverage), 0.7, 1.4);
  }
  // The loop's last step moved `distance` after the corners were computed, so pose and corners are
  // set again to agree.
  out.pose.translation = ray * distance;
  out.corners = projectPageCorners(out.pose, picture, image.physicalWidth, camera);

  cv::Mat frame = renderDesk(size, rng);
  const cv::Matx33d h = pageHomography(out.pose, picture, image.physicalWidth, camera);
  cv::warpPerspective(image.picture, frame, cv::Mat(h), size, cv::INTER_LINEAR,
                      cv::BORDER_TRANSPARENT);
  if (view.occlusion > 0) {
    // A rounded blob (a hand or a pencil case) over part of the page.
    const cv::Point2f centre =
        out.corners[int(uniform(rng, 0, 4))] * 0.5 + (out.corners[0] + out.corners[2]) * 0.25;
    const double pageArea =
        std::abs(cv::contourArea(std::vector<cv::Point2f>(out.corners.begin(), out.corners.end())));
    // The area is that of the whole page, also where it leaves the frame. The axes 1.3 and 0.75
    // multiply to 0.975, so the ellipse nearly keeps the asked share.
    const double radius = std::sqrt(view.occlusion * pageArea / CV_PI);
    cv::ellipse(frame, centre, cv::Size(int(radius * 1.3), int(radius * 0.75)),
                uniform(rng, 0, 180), 0, 360, cv::Scalar(120, 150, 200), cv::FILLED, cv::LINE_AA);
  }
  out.frame = degrade(frame, view, rng);
  return out;
}

void layPageOver(cv::Mat& frame, const SyntheticFrame& other) {
  cv::Mat mask(frame.size(), CV_8U, cv::Scalar(0));
  std::vector<cv::Point> quad;
  for (cv::Point2f c : other.corners) quad.emplace_back(cvRound(c.x), cvRound(c.y));
  cv::fillConvexPoly(mask, quad, cv::Scalar(255));
  other.frame.copyTo(frame, mask);
}

double cornerError(const std::array<cv::Point2f, 4>& truth, const PagePose& pose, cv::Size picture,
                   double physicalWidth, const CameraIntrinsics& camera) {
  // Corners are compared index by index, so a page found upside down scores a large error.
  const std::array<cv::Point2f, 4> seen = projectPageCorners(pose, picture, physicalWidth, camera);
  double sum = 0;
  for (int i = 0; i < 4; ++i) sum += cv::norm(truth[i] - seen[i]);
  return sum / 4;
}

}  // namespace arbook::ar::vision::testing
