/*
 * Moves points between picture pixels, metres on the page plane and frame pixels. mapCorners
 * carries the picture's corners through a homography, and plausiblePage then judges that
 * quadrilateral together with the homography, so both must belong to the same fit. The pose
 * functions work at the page's real size and let OpenCV solve for the camera, while
 * projectPageCorners goes the other way, from a pose back to frame pixels. Corner arrays keep the
 * order of pictureCorners throughout, and no state is held between calls.
 */
#include "platform/ar/vision/PageGeometry.h"

#include <algorithm>
#include <cmath>

#include <opencv2/calib3d.hpp>

namespace arbook::ar::vision {
namespace {

// A page pixel in metres on the page plane, origin at the centre.
cv::Point3f onPage(cv::Point2f pixel, cv::Size picture, double metresPerPixel) {
  return {float((pixel.x - picture.width / 2.0) * metresPerPixel),
          float((pixel.y - picture.height / 2.0) * metresPerPixel), 0.0f};
}

// Twice the signed area of triangle o, a, b. With y pointing down, the picture's own corner order
// gives a positive value: (0,0), (100,0), (100,50) gives 100 * 50 - 0 * 100 = 5000.
double cross(cv::Point2f o, cv::Point2f a, cv::Point2f b) {
  return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::array<cv::Point2f, 4> pictureCorners(cv::Size picture) {
  const float w = float(picture.width), h = float(picture.height);
  return {cv::Point2f{0, 0}, {w, 0}, {w, h}, {0, h}};
}

bool mapCorners(const cv::Matx33d& homography, cv::Size picture, std::array<cv::Point2f, 4>& out) {
  const std::array<cv::Point2f, 4> corners = pictureCorners(picture);
  for (int i = 0; i < 4; ++i) {
    const cv::Vec3d p = homography * cv::Vec3d(corners[i].x, corners[i].y, 1.0);
    // A weight of zero or less has no usable image point, and dividing by it would give a finite
    // but false corner. On this return `out` may already hold some corners.
    if (p[2] <= 1e-9) return false;
    out[i] = {float(p[0] / p[2]), float(p[1] / p[2])};
  }
  return true;
}

bool plausiblePage(const cv::Matx33d& homography, const std::array<cv::Point2f, 4>& corners,
                   cv::Size frame, const CameraIntrinsics& camera, double minAreaFraction) {
  // Convex and in the picture's own winding (a mirror image cannot be a printed page).
  for (int i = 0; i < 4; ++i)
    if (cross(corners[i], corners[(i + 1) % 4], corners[(i + 2) % 4]) <= 0) return false;
  // The shoelace sum gives twice the area, positive because the winding was checked above. In a
  // 640x480 frame a fraction of 0.02 asks for at least 6144 square pixels.
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f a = corners[i], b = corners[(i + 1) % 4];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (area / 2.0 < minAreaFraction * double(frame.area())) return false;
  // Up to scale, K^-1 H = [r1 r2 t] for page axes r1, r2: unit length and orthogonal. The
  // tolerance leaves room for a camera whose true field of view differs from the assumed one.
  const cv::Matx33d m = camera.matrix().inv() * homography;
  const cv::Vec3d r1(m(0, 0), m(1, 0), m(2, 0)), r2(m(0, 1), m(1, 1), m(2, 1));
  const double n1 = cv::norm(r1), n2 = cv::norm(r2);
  if (n1 <= 0 || n2 <= 0) return false;
  // Both measures are ratios, so the homography's unknown scale cancels out. Skew is the cosine of
  // the angle between the axes: below 0.3 means within about 17 degrees of square.
  const double stretch = n1 / n2;
  const double skew = std::abs(r1.dot(r2)) / (n1 * n2);
  return stretch > 0.6 && stretch < 1.0 / 0.6 && skew < 0.3;
}

bool solvePagePose(const std::vector<cv::Point2f>& picturePoints,
                   const std::vector<cv::Point2f>& framePoints, cv::Size picture,
                   double physicalWidth, const CameraIntrinsics& camera, PagePose& pose) {
  if (picturePoints.size() < 4 || picturePoints.size() != framePoints.size()) return false;
  // The width alone sets the scale, and the height follows from the picture's shape: 0.21 m over
  // 1000 pixels is 0.00021 m per pixel on both axes.
  const double metresPerPixel = physicalWidth / picture.width;
  std::vector<cv::Point3f> page;
  page.reserve(picturePoints.size());
  for (cv::Point2f p : picturePoints) page.push_back(onPage(p, picture, metresPerPixel));
  cv::Vec3d rvec, tvec;
  // IPPE needs coplanar points, which onPage provides by setting z to 0. No lens distortion is
  // modelled.
  if (!cv::solvePnP(page, framePoints, cv::Mat(camera.matrix()), cv::noArray(), rvec, tvec, false,
                    cv::SOLVEPNP_IPPE))
    return false;
  // The translation is the page centre as the camera sees it, so its depth must be positive.
  // `pose` is written only after this check.
  if (tvec[2] <= 0) return false;
  cv::Matx33d rotation;
  cv::Rodrigues(rvec, rotation);
  pose.rotation = rotation;
  pose.translation = tvec;
  return true;
}

std::array<cv::Point2f, 4> projectPageCorners(const PagePose& pose, cv::Size picture,
                                              double physicalWidth,
                                              const CameraIntrinsics& camera) {
  const double metresPerPixel = physicalWidth / picture.width;
  std::array<cv::Point2f, 4> out{};
  const std::array<cv::Point2f, 4> corners = pictureCorners(picture);
  for (int i = 0; i < 4; ++i) {
    const cv::Point3f p = onPage(corners[i], picture, metresPerPixel);
    const cv::Vec3d c = pose.rotation * cv::Vec3d(p.x, p.y, p.z) + pose.translation;
    // Pinhole projection: with fx 800 and cx 320, a corner 0.1 m to the right at 0.5 m depth lands
    // at x = 480.
    out[i] = {float(camera.fx * c[0] / c[2] + camera.cx),
              float(camera.fy * c[1] / c[2] + camera.cy)};
  }
  return out;
}

bool solvePoseFromCorners(const std::array<cv::Point2f, 4>& corners, cv::Size picture,
                          double physicalWidth, const CameraIntrinsics& camera, PagePose& pose) {
  // Four pairs are just the minimum solvePagePose accepts, and they match only if `corners` is in
  // the same order.
  const std::array<cv::Point2f, 4> own = pictureCorners(picture);
  return solvePagePose({own.begin(), own.end()}, {corners.begin(), corners.end()}, picture,
                       physicalWidth, camera, pose);
}

}  // namespace arbook::ar::vision
