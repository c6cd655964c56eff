/*
 * Checks how ResourceStore turns a path without extension into a file below its content folder,
 * refuses paths that lead out of it, and decodes images to RGBA bytes. Each test builds its own
 * temporary folder, writes the files first and then creates a store on the content subfolder. A
 * resource that cannot be loaded reads as false and does not throw.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <opencv2/imgcodecs.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::TempDir;

namespace {
// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after.
void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}
}  // namespace

TEST(ResourcesTest, LoadsByPathWithoutExtension) {
  TempDir dir;
  writeFile(dir.path() / "content/Text/English/Default/wait.txt", "Please wait");
  writeFile(dir.path() / "content/data/table.json", R"({"rows": 2})");
  ResourceStore store(dir.path() / "content");
  // The extension follows from the kind of resource: loadText finds the .txt file, loadJson the
  // .json file.
  EXPECT_EQ(store.loadText("Text/English/Default/wait"), "Please wait");
  EXPECT_EQ((*store.loadJson("data/table"))["rows"], 2);
  EXPECT_FALSE(store.loadText("Text/English/Default/missing"));
  EXPECT_TRUE(store.exists("Text/English/Default/wait"));
}

TEST(ResourcesTest, PathsThatLeaveTheContentFolderAreRefused) {
  TempDir dir;
  // This file really exists, so a path that got out of the content folder would return its text
  // and fail the test.
  writeFile(dir.path() / "secret.txt", "outside");
  writeFile(dir.path() / "content/Text/ok.txt", "inside");
  std::filesystem::create_directories(dir.path() / "content/Text");
  std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "content/Text/link.txt");
  ResourceStore store(dir.path() / "content");
  Log::setEcho(false);
  // The explicit length 9 keeps the zero byte and the x after it inside the string; without it the
  // path would end at Text/ok, which exists and loads. Text/link has a harmless form, but the
  // symbolic link points outside.
  const std::string refused[] = {"../secret",
                                 "Text/../../secret",
                                 "/etc/passwd",
                                 "Text\\..\\..\\secret",
                                 std::string("Text/ok\0x", 9),
                                 "Text/link",
                                 "~/secret",
                                 ""};
  for (const std::string& path : refused) {
    Log::clear();
    EXPECT_FALSE(store.loadText(path)) << path;
  }
  EXPECT_TRUE(Log::contains("Refused resource path outside the content folder"));
  EXPECT_EQ(store.loadText("Text/ok"), "inside");
}

TEST(ResourcesTest, TexturesDecodeToRgbaTopRowFirst) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "content/GUI");
  // cv::Mat takes rows before columns, so this is 3 wide and 2 high. PNG is lossless, which allows
  // exact byte comparisons.
  cv::Mat image(2, 3, CV_8UC3, cv::Scalar(255, 0, 0));  // blue in OpenCV's BGR order
  image.at<cv::Vec3b>(0, 0) = cv::Vec3b(0, 0, 255);     // top-left red
  ASSERT_TRUE(cv::imwrite((dir.path() / "content/GUI/flag.png").string(), image));
  // A folder with an image's name makes the path exist while reading it fails; the load has to
  // give an empty result.
  std::filesystem::create_directories(dir.path() / "content/GUI/broken.png");  // not a file
  ResourceStore store(dir.path() / "content");
  auto texture = store.load<Texture>("GUI/flag");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  // 3 x 2 pixels of 4 bytes make 24. The source has no alpha channel, so 255 is filled in: the
  // first 8 bytes are the red pixel and its blue neighbour.
  ASSERT_EQ(texture->rgba.size(), 24u);
  EXPECT_EQ(std::vector<unsigned char>(texture->rgba.begin(), texture->rgba.begin() + 8),
            std::vector<unsigned char>({255, 0, 0, 255, 0, 0, 255, 255}));
  EXPECT_EQ(store.load<Texture>("GUI/flag"), texture) << "cached";
  EXPECT_FALSE(store.load<Texture>("GUI/broken"));
}
