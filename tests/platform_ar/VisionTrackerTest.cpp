// The tracking pipeline over frame sequences: states, following a moving page, the worker's
// frame order, the feature cache, the library file and the evaluation tool.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "platform/ar/vision/ArEval.h"
#include "platform/ar/vision/CameraSource.h"
#include "platform/ar/vision/PageGeometry.h"
#include "platform/ar/vision/VisionWorker.h"
#include "tests/platform_ar/SyntheticFrames.h"
#include "tests/platform_ar/VisionTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace arbook::ar::vision {
namespace {

using testing::kFrame;
constexpr double kFrameSeconds = 1.0 / 32.0;  // exact in binary, so 16 frames are 0.5 s

// The result follows the library's order, not that of `names`, and a name the library lacks is
// passed over, so callers that index the result need the name to exist.
std::vector<ReferenceImage> pages(std::initializer_list<const char*> names) {
  std::vector<ReferenceImage> chosen;
  for (const ReferenceImage& image : testing::markerLibrary())
    for (const char* name : names)
      if (image.name == name) chosen.push_back(image);
  return chosen;
}

// A page drifting and turning slowly across the view, as a hand-held phone sees it.
testing::SyntheticFrame drift(const ReferenceImage& page, int step, cv::Size size = kFrame) {
  testing::ViewSettings view;
  // Steps are small: 0.003 of a 640 pixel width is about 2 pixels, with half a degree of tilt and
  // 0.8 of roll. Step 20 has tilt 35, roll 26 and x offset 0.01.
  view.tiltDegrees = 25 + step * 0.5;
  view.tiltAxisDegrees = 30;
  view.rollDegrees = 10 + step * 0.8;
  view.coverage = 0.35;
  view.offset = {-0.05 + step * 0.003, 0.02};
  view.noiseSigma = 2;
  std::mt19937 sameDesk(7);  // the same desk under every frame
  return testing::renderView(page, CameraIntrinsics::fromFieldOfView(size), size, view, sameDesk);
}

// The seed matches the one in drift, so the page vanishes while the clutter behind it stays the
// same; only drift's noise is missing.
cv::Mat emptyDesk() {
  std::mt19937 sameDesk(7);
  return testing::renderDesk(kFrame, sameDesk);
}

// One tracker runs through the whole sequence and each stage starts from the state the one before
// it left, so the order of the stages matters.
TEST(VisionTracker, AddsFollowsLimitsRemovesAndFindsAgain) {
  FeatureCache cache(testing::sharedCacheFolder());
  VisionSettings settings;
  settings.removeAfterSeconds = 0.5;
  VisionTracker tracker(settings);
  tracker.setLibrary(pages({"Hornet", "Ant", "Spider_IAM"}), cache);
  const ReferenceImage hornet = pages({"Hornet"})[0];
  const CameraIntrinsics camera = CameraIntrinsics::fromFieldOfView(kFrame);
  double t = 0;

  FrameReport first = tracker.process(drift(hornet, 0).frame, t);
  ASSERT_EQ(first.added.size(), 1u);
  EXPECT_EQ(first.added[0].name, "Hornet");
  EXPECT_EQ(first.added[0].state, TrackingState::Tracking);
  EXPECT_TRUE(first.updated.empty());

  // Followed while it moves: updated with tracking every frame, the pose staying on the page.
  for (int step = 1; step <= 20; ++step) {
    const testing::SyntheticFrame frame = drift(hornet, step);
    // Time advances before each call, so step 20 is at 0.625 s and no two frames share a time.
    FrameReport report = tracker.process(frame.frame, t += kFrameSeconds);
    ASSERT_TRUE(report.added.empty()) << step;
    ASSERT_EQ(report.updated.size(), 1u) << step;
    EXPECT_EQ(report.updated[0].state, TrackingState::Tracking) << step;
    EXPECT_LT(testing::cornerError(frame.corners, report.updated[0].pose, hornet.picture.size(),
                                   hornet.physicalWidth, camera),
              3.0)
        << step;
  }

  // Out of view: limited at once, for half a second, then removed exactly once.
  int limitedFrames = 0, removed = 0;
  // 25 frames outlast the half second. At 1/32 s each, 16 limited reports and one removal are
  // expected, and the frames left over show that neither goes on or repeats.
  for (int n = 0; n < 25; ++n) {
    FrameReport report = tracker.process(emptyDesk(), t += kFrameSeconds);
    for (const ImageReport& image : report.updated) {
      EXPECT_EQ(image.state, TrackingState::Limited);
      ++limitedFrames;
    }
    removed += int(report.removed.size());
  }
  EXPECT_EQ(limitedFrames, 16);
  EXPECT_EQ(removed, 1);

  // The page returns at step 5, away from where it was last followed, and after its removal it
  // counts as new.
  FrameReport again = tracker.process(drift(hornet, 5).frame, t += kFrameSeconds);
  ASSERT_EQ(again.added.size(), 1u);
  EXPECT_EQ(again.added[0].name, "Hornet");
}

// The pages swap between two successive frames. One report must both add the new page and keep the
// old one as limited, since losing sight of a page is not yet its removal.
TEST(VisionTracker, ReportsTheOtherPageWhenThePageInViewChanges) {
  FeatureCache cache(testing::sharedCacheFolder());
  VisionTracker tracker;
  const std::vector<ReferenceImage> library = pages({"Ant", "Spider_IAM"});
  tracker.setLibrary(library, cache);
  tracker.process(drift(library[0], 0).frame, 0);
  FrameReport swapped = tracker.process(drift(library[1], 0).frame, kFrameSeconds);
  ASSERT_EQ(swapped.added.size(), 1u);
  EXPECT_EQ(swapped.added[0].name, library[1].name);
  ASSERT_EQ(swapped.updated.size(), 1u);
  EXPECT_EQ(swapped.updated[0].state, TrackingState::Limited);
}

// While one page is followed, a second page coming into view beside it is found within the
// detection period, and the first one stays tracked throughout.
TEST(VisionTracker, FindsASecondPageWhileFollowingTheFirst) {
  FeatureCache cache(testing::sharedCacheFolder());
  const std::vector<ReferenceImage> library = pages({"Cricket", "Mantis_IAM"});
  VisionTracker tracker;
  tracker.setLibrary(library, cache);
  const CameraIntrinsics camera = CameraIntrinsics::fromFieldOfView(kFrame);
  testing::ViewSettings left, right;
  left.coverage = right.coverage = 0.2;
  left.tiltDegrees = right.tiltDegrees = 15;
  right.offset = {0.22, 0};
  double t = 0;
  int secondFoundAt = -1;
  for (int step = 0; step < 12; ++step) {
    left.offset = {-0.24 + step * 0.002, 0};
    std::mt19937 sameDesk(7);
    testing::SyntheticFrame frame = testing::renderView(library[0], camera, kFrame, left, sameDesk);
    if (step >= 2) {  // the second page slides in beside the first
      std::mt19937 desk(7);
      const testing::SyntheticFrame other =
          testing::renderView(library[1], camera, kFrame, right, desk);
      testing::layPageOver(frame.frame, other);
    }
    const FrameReport report = tracker.process(frame.frame, t += kFrameSeconds);
    EXPECT_TRUE(report.removed.empty()) << step;
    bool firstTracked = false;
    // tracking() must include a page just added, as the first page is expected here from step 0.
    for (const ImageReport* image : report.tracking()) {
      firstTracked |= image->name == library[0].name;
      if (image->name == library[1].name && secondFoundAt < 0) secondFoundAt = step;
    }
    EXPECT_TRUE(firstTracked) << step;
  }
  EXPECT_GE(secondFoundAt, 2);
  // The second page is in view from step 2, and the tracker runs with default settings, so the
  // limit comes from the default detection interval.
  EXPECT_LE(secondFoundAt, 2 + VisionSettings{}.detectEveryFrames);
}

// A camera switching resolution while a page is followed: the page is found again in the new
// size and followed on, with its pose right for the new frames.
// The frame smeared along the camera's motion over half a frame's time.
cv::Mat smear(const cv::Mat& frame, cv::Point2d motion) {
  const double length = std::hypot(motion.x, motion.y);
  if (length < 1.5) return frame;
  // Setting the lowest bit makes the size odd, which gives the kernel a middle pixel: a length of
  // 12.3 gives 13, and 13.5 gives 14, then 15.
  const int size = int(std::ceil(length)) | 1;
  cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
  const cv::Point2d centre(size / 2, size / 2);
  cv::line(kernel, centre - motion / 2, centre + motion / 2, cv::Scalar(1), 1, cv::LINE_AA);
  // The weights are made to sum to one, so the smear does not change the brightness.
  kernel /= cv::sum(kernel)[0];
  cv::Mat out;
  cv::filter2D(frame, out, -1, kernel);
  return out;
}

// A quick swing of the camera away and back: the page moves a fifth of the frame and more within
// a few frames, partly out of view and smeared along the motion, and is tracked in every frame.
TEST(VisionTracker, HoldsAPageThroughAQuickSwing) {
  // `page` is an index in the marker library and `desk` the seed of the background. `reach` is the
  // largest shift of the swing, met at frame `peak`, which may fall between two frames.
  struct Swing {
    int page;
    double direction, reach, peak;  // radians, share of the frame, frame number
    double tiltAxis, roll;
    unsigned desk;
  };
  const std::vector<ReferenceImage>& book = testing::markerLibrary();
  const CameraIntrinsics camera = CameraIntrinsics::fromFieldOfView(kFrame);
  FeatureCache cache(testing::sharedCacheFolder());
  for (const Swing& swing :
       {Swing{20, 3.101, 0.201, 14.16, 160, 20, 11}, Swing{18, 5.803, 0.211, 13.85, 320, 40, 15},
        Swing{1, 0.272, 0.243, 10.89, 360, 45, 16}, Swing{6, 0.505, 0.231, 8.88, 400, 50, 17}}) {
    SCOPED_TRACE(book[swing.page].name);
    // A new tracker for each swing keeps what it learned of one page out of the next; the cache is
    // shared, so the features need not be computed again.
    VisionTracker tracker;
    tracker.setLibrary(book, cache);
    cv::Point2d last(0, 0);
    for (int step = 0; step < 30; ++step) {
      const double u = (step - swing.peak) / 3.0;
      // A bell curve over the frame number: the full reach at the peak, and three frames either
      // side e^-1 of it, so 0.201 falls to 0.074.
      const double away = swing.reach * std::exp(-u * u);
      testing::ViewSettings view;
      view.tiltDegrees = 25;
      view.tiltAxisDegrees = swing.tiltAxis;
      view.rollDegrees = swing.roll + 25 * away;
      view.coverage = 0.3;
      view.noiseSigma = 3;
      // A slow drift of 0.002 per frame goes on under the swing. Direction 3.101 is nearly pi, so
      // the first case moves almost straight left, with cos about -1.
      view.offset = {0.002 * step + std::cos(swing.direction) * away,
                     std::sin(swing.direction) * away};
      std::mt19937 desk(swing.desk);
      const testing::SyntheticFrame frame =
          testing::renderView(book[swing.page], camera, kFrame, view, desk);
      const cv::Point2d at(view.offset.x * kFrame.width, view.offset.y * kFrame.height);
      // Half the shift since the last frame is smeared, so 40 pixels of movement gives a 20 pixel
      // blur. On the first frame `last` is the frame centre, where the page still nearly is.
      const FrameReport report =
          tracker.process(smear(frame.frame, (at - last) * 0.5), step * kFrameSeconds);
      last = at;
      const std::vector<const ImageReport*> tracking = report.tracking();
      EXPECT_TRUE(std::any_of(tracking.begin(), tracking.end(), [&](const ImageReport* image) {
        return image->name == book[swing.page].name;
      })) << step;
    }
  }
}

TEST(VisionTracker, KeepsAPageThroughAFrameSizeChange) {
  FeatureCache cache(testing::sharedCacheFolder());
  VisionTracker tracker;
  tracker.setLibrary(pages({"Hornet", "Ant"}), cache);
  const ReferenceImage hornet = pages({"Hornet"})[0];
  const cv::Size wide{1280, 720};
  double t = 0;
  ASSERT_EQ(tracker.process(drift(hornet, 0).frame, t).added.size(), 1u);
  ASSERT_EQ(tracker.process(drift(hornet, 1).frame, t += kFrameSeconds).tracking().size(), 1u);
  for (int step = 2; step < 6; ++step) {
    const testing::SyntheticFrame frame = drift(hornet, step, wide);
    FrameReport report;
    ASSERT_NO_THROW(report = tracker.process(frame.frame, t += kFrameSeconds)) << step;
    // The page must come through as an update: a removal and a new `added` entry would count as
    // losing it, even if it was found at once.
    EXPECT_TRUE(report.added.empty() && report.removed.empty()) << step;
    ASSERT_EQ(report.updated.size(), 1u) << step;
    EXPECT_EQ(report.updated[0].state, TrackingState::Tracking) << step;
    EXPECT_LT(testing::cornerError(frame.corners, report.updated[0].pose, hornet.picture.size(),
                                   hornet.physicalWidth, CameraIntrinsics::fromFieldOfView(wide)),
              3.0)
        << step;
  }
}

// No frame ends the worker: a size change goes through, a frame the tracker cannot analyse (two
// channels) leaves an error, and the frames after it are analysed in order.
TEST(VisionWorker, CarriesOnAfterAFrameSizeChangeAndAFailingFrame) {
  const std::vector<ReferenceImage> library = pages({"Hornet"});
  // A limit of 0 lets any number of frames wait, so none is dropped and the indexes below can be
  // exact.
  VisionWorker worker({}, 0);
  worker.setLibrary(library, testing::sharedCacheFolder());
  double t = 0;
  worker.submit(drift(library[0], 0).frame, t);
  worker.submit(drift(library[0], 1).frame, t += kFrameSeconds);
  worker.submit(drift(library[0], 2, {1280, 720}).frame, t += kFrameSeconds);
  worker.submit(cv::Mat(kFrame, CV_8UC2, cv::Scalar(0, 0)), t += kFrameSeconds);
  for (int step = 3; step < 6; ++step)
    worker.submit(drift(library[0], step, {1280, 720}).frame, t += kFrameSeconds);
  // Frames may still be waiting after submit; errors and reports are complete only once the worker
  // is idle.
  worker.waitIdle();

  const std::vector<std::string> errors = worker.takeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("frame failed: ", 0), 0u) << errors[0];
  const std::vector<FrameReport> reports = worker.takeReports();
  std::vector<std::uint64_t> order;
  for (const FrameReport& report : reports) order.push_back(report.frameIndex);
  // The failing frame keeps its index 3 though it has no report, so the gap stands and reports[3]
  // is frame 4.
  EXPECT_EQ(order, (std::vector<std::uint64_t>{0, 1, 2, 4, 5, 6}));
  EXPECT_EQ(reports[2].tracking().size(), 1u);
  // The failure forgot the page; the next frame says so and finds it again.
  ASSERT_EQ(reports[3].removed.size(), 1u);
  ASSERT_EQ(reports[3].added.size(), 1u);
  EXPECT_EQ(reports.back().tracking().size(), 1u);
}

TEST(VisionWorker, DeliversEveryFrameInOrderOrDropsTheOldestWhenBehind) {
  const std::vector<ReferenceImage> library = pages({"Cricket"});
  // 0 sets no limit on waiting frames; with 1 the worker may drop older ones, how many depending
  // on timing, so that case fixes no count.
  for (std::size_t maxWaiting : {std::size_t(0), std::size_t(1)}) {
    VisionWorker worker({}, maxWaiting);
    worker.setLibrary(library, testing::sharedCacheFolder());
    for (int n = 0; n < 12; ++n) worker.submit(drift(library[0], n).frame, n * kFrameSeconds);
    worker.waitIdle();
    const std::vector<FrameReport> reports = worker.takeReports();
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 1; i < reports.size(); ++i)
      EXPECT_LT(reports[i - 1].frameIndex, reports[i].frameIndex);
    EXPECT_EQ(reports.size() + worker.droppedFrames(), 12u);
    if (maxWaiting == 0) {
      EXPECT_EQ(worker.droppedFrames(), 0u);
      EXPECT_EQ(reports.back().frameIndex, 11u);
    }
    EXPECT_EQ(reports.front().tracking().size(), 1u);
  }
}

// Each FeatureCache here is a new object on the same folder, so a computed count of 0 can only
// mean the features came from the file.
TEST(FeatureCache, ReadsBackWhatItStoredAndRecomputesADamagedFile) {
  eng::testing::TempDir folder;
  const cv::Mat& picture = testing::markerLibrary()[0].picture;
  FeatureSettings settings;
  FeatureCache first(folder.path());
  const FeatureSet computed = first.featuresOf(picture, settings);
  EXPECT_EQ(first.computedCount(), 1);

  FeatureCache second(folder.path());
  // `first` still exists here, so its file must be written by featuresOf and not left to the
  // destructor.
  const FeatureSet read = second.featuresOf(picture, settings);
  EXPECT_EQ(second.computedCount(), 0);
  ASSERT_EQ(read.size(), computed.size());
  EXPECT_EQ(read.points[7], computed.points[7]);
  // A Hamming distance of 0 means all descriptor bits agree; the points are only sampled, at index
  // 7.
  EXPECT_EQ(cv::norm(read.descriptors, computed.descriptors, cv::NORM_HAMMING), 0);

  const std::filesystem::path file = second.fileFor(FeatureCache::keyOf(picture, settings));
  // Half a file stands for a write that was cut short. The cache must notice it and compute again,
  // not return fewer features.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  FeatureCache third(folder.path());
  EXPECT_EQ(third.featuresOf(picture, settings).size(), computed.size());
  EXPECT_EQ(third.computedCount(), 1);

  settings.referenceFeatures = 800;  // other settings: another entry, not the stale one
  FeatureCache fourth(folder.path());
  fourth.featuresOf(picture, settings);
  EXPECT_EQ(fourth.computedCount(), 1);
}

TEST(ReferenceLibraryFile, RefusesEntriesThatAreIncompleteOrLeaveTheFolder) {
  eng::testing::TempDir folder;
  // The picture exists, so the first case can load and the case with width -1 fails for its width
  // alone.
  cv::imwrite((folder.path() / "page.png").string(), testing::markerLibrary()[0].picture);
  const std::pair<const char*, bool> cases[] = {
      {R"([{"name": "Ant", "picture": "page.png", "width": 0.2}])", true},
      {R"([{"name": "Ant", "picture": "../page.png"}])", false},
      {R"([{"name": "Ant", "picture": "/etc/page.png"}])", false},
      {R"([{"name": "Ant"}])", false},
      {R"([{"name": "Ant", "picture": "page.png", "width": -1}])", false},
      {R"([{"name": "Ant", "picture": "missing.png"}])", false},
      {R"({"name": "Ant"})", false},
  };
  for (const auto& [text, valid] : cases) {
    // The temporary stream replaces the last case's text and closes at the end of the statement,
    // so the loader reads a complete file.
    std::ofstream(folder.path() / "library.json") << text;
    if (valid)
      EXPECT_EQ(loadReferenceLibrary(folder.path() / "library.json").at(0).physicalWidth, 0.2);
    else
      EXPECT_THROW(loadReferenceLibrary(folder.path() / "library.json"), std::runtime_error)
          << text;
  }
}

TEST(CameraSource, ReadsAFolderInNameOrderAndAVideoFile) {
  eng::testing::TempDir folder;
  const std::vector<ReferenceImage> library = pages({"Mantis"});
  cv::VideoWriter video((folder.path() / "clip.avi").string(),
                        cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 30, kFrame);
  ASSERT_TRUE(video.isOpened());
  for (int n = 0; n < 5; ++n) {
    const cv::Mat frame = drift(library[0], n).frame;
    // Written from f4 down to f0, so reading in order of creation would give the names reversed.
    cv::imwrite((folder.path() / ("f" + std::to_string(4 - n) + ".png")).string(), frame);
    video.write(frame);
  }
  video.release();
  // This and clip.avi lie in the folder that is read as frames, and neither may show up in the
  // names.
  std::ofstream(folder.path() / "notes.txt") << "not a frame";

  std::unique_ptr<CameraSource> frames = openCameraSource(folder.path().string());
  std::vector<std::string> names;
  cv::Mat frame;
  while (frames->read(frame)) names.push_back(frames->frameName());
  EXPECT_EQ(names, (std::vector<std::string>{"f0.png", "f1.png", "f2.png", "f3.png", "f4.png"}));

  std::unique_ptr<CameraSource> clip = openCameraSource((folder.path() / "clip.avi").string());
  int count = 0;
  while (clip->read(frame)) {
    ++count;
    // MJPG is lossy, so only the size and number of the video's frames are compared, not pixels.
    EXPECT_EQ(frame.size(), kFrame);
  }
  EXPECT_EQ(count, 5);
  EXPECT_THROW(openCameraSource((folder.path() / "none.avi").string()), std::runtime_error);
  EXPECT_THROW(openCameraSource("webcam:x"), std::runtime_error);
}

TEST(ArEval, ScoresAFolderAgainstItsTruthFile) {
  eng::testing::TempDir folder;
  const std::vector<ReferenceImage> library = pages({"Beetle"});
  std::ofstream truth(folder.path() / "truth.txt");
  for (int n = 0; n < 6; ++n) {
    const std::string name = "frame" + std::to_string(n) + ".png";
    // Frames 0 to 3 show the page and 4 and 5 the bare desk, named `-` in the truth file.
    const bool page = n < 4;
    cv::imwrite((folder.path() / name).string(), page ? drift(library[0], n).frame : emptyDesk());
    truth << name << " " << (page ? "Beetle" : "-") << "\n";
  }
  truth.close();
  EvalOptions options;
  options.source = folder.path().string();
  // The whole library is searched, so a wrong page could be named and would show in the false
  // count.
  options.library = testing::contentFolder() / "markers" / "library.json";
  options.cacheFolder = testing::sharedCacheFolder();
  std::ostringstream out;
  const EvalSummary summary = runArEval(options, out);
  EXPECT_EQ(summary.frames, 6);
  EXPECT_EQ(summary.framesWithImage, 4);
  EXPECT_EQ(summary.found, 4);
  EXPECT_EQ(summary.falseDetections, 0);
  EXPECT_GT(summary.p50, 0);
  EXPECT_NE(out.str().find("frame frame0.png: Beetle tracking pos ("), std::string::npos)
      << out.str();
  // Comes from the desk frames after the page: a limited report there does not count as a false
  // detection.
  EXPECT_NE(out.str().find("Beetle limited"), std::string::npos);
  EXPECT_NE(out.str().find("recall 100.00% (4 of 4), false detections 0"), std::string::npos);
  EXPECT_NE(out.str().find("latency ms: p50 "), std::string::npos);
}

}  // namespace
}  // namespace arbook::ar::vision
