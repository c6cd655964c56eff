// The evaluation set made apart from the tracker's tuning: it is the same from a seed whatever the
// threads, its truth describes what is in view, and the tracker holds a floor of recall on a small
// share of it with no page ever named wrongly.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ar/vision/ArEval.h"
#include "tests/platform_ar/VisionTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tools/ar_eval/EvalSet.h"

namespace arbook::ar::vision {
namespace {

namespace evalset = arbook::tools::evalset;

std::vector<evalset::EvalPage> bookPages() {
  std::vector<evalset::EvalPage> pages;
  for (const ReferenceImage& image : testing::markerLibrary())
    pages.push_back({image.name, image.picture});
  return pages;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EvalSet, IsTheSameFromASeedOnAnyNumberOfThreads) {
  eng::testing::TempDir one, three, other;
  evalset::EvalSetOptions options;
  options.only = {"two", "hand:20-35", "none"};
  options.share = 0.02;
  options.threads = 1;
  const int frames = evalset::writeEvalSet(bookPages(), one.path(), options);
  options.threads = 3;
  EXPECT_EQ(evalset::writeEvalSet(bookPages(), three.path(), options), frames);
  options.seed += 1;
  evalset::writeEvalSet(bookPages(), other.path(), options);

  const std::string truth = fileText(one.path() / "truth.txt");
  EXPECT_EQ(truth, fileText(three.path() / "truth.txt"));
  EXPECT_NE(truth, fileText(other.path() / "truth.txt"));
  for (const auto& [name, entry] : readTruth(one.path() / "truth.txt"))
    EXPECT_EQ(fileText(one.path() / name), fileText(three.path() / name)) << name;

  // Two pages on a spread, one under a hand, six desks without a page.
  const std::map<std::string, FrameTruth> read = readTruth(one.path() / "truth.txt");
  ASSERT_EQ(read.size(), std::size_t(frames));
  std::map<std::string, int> byBucket;
  for (const auto& [name, entry] : read) {
    const std::string bucket = entry.tags.at("bucket");
    ++byBucket[bucket];
    const std::size_t inView = entry.images.size() + entry.optional.size();
    EXPECT_EQ(inView, bucket == "two" ? 2u : bucket == "none" ? 0u : 1u) << name;
  }
  EXPECT_EQ(byBucket, (std::map<std::string, int>{{"hand:20-35", 2}, {"none", 6}, {"two", 2}}));
}

// A small share of the set, so that a change that loses pages shows here; `arbook ar-eval
// --generate` scores the whole set.
TEST(EvalSet, TrackerFindsThePagesOfASmallShareAndNamesNoneWrongly) {
  eng::testing::TempDir folder;
  evalset::EvalSetOptions set;
  set.share = 0.03;
  set.threads = 2;
  evalset::writeEvalSet(bookPages(), folder.path(), set);
  EvalOptions options;
  options.source = folder.path().string();
  options.library = testing::contentFolder() / "markers" / "library.json";
  options.cacheFolder = testing::sharedCacheFolder();
  options.perFrame = false;
  std::ostringstream out;
  const EvalSummary summary = runArEval(options, out);
  EXPECT_EQ(summary.falseDetections, 0) << out.str();
  EXPECT_GE(summary.recall(), 93.0) << out.str();
  EXPECT_GE(summary.allFound, summary.severalImages - 1) << out.str();
  std::printf("%s", out.str().c_str());
}

TEST(EvalSet, RefusesALibraryOfOnePage) {
  eng::testing::TempDir folder;
  EXPECT_THROW(evalset::writeEvalSet({bookPages()[0]}, folder.path(), {}), std::runtime_error);
}

}  // namespace
}  // namespace arbook::ar::vision
