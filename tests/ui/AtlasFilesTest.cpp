// Atlas and font files as a scene author may get them wrong, or as someone may plant them: each
// is refused with its file named, and nothing outside the content folder is read.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/SpriteAtlas.h"
#include "tests/support/EngineFixture.h"

namespace arbook::ui {
namespace {

namespace fs = std::filesystem;

class AtlasFiles : public ::testing::Test {
 protected:
  // Creates the parent folders first, because an ofstream does not make them.
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // cv::Mat takes rows before columns, hence height before width, and OpenCV orders the channels
  // blue, green, red, alpha: the picture is opaque red.
  void picture(const fs::path& file, int width, int height) {
    fs::create_directories(file.parent_path());
    cv::imwrite(file.string(), cv::Mat(height, width, CV_8UC4, cv::Scalar(0, 0, 255, 255)));
  }
  fs::path content() const { return dir.path() / "content"; }
  fs::path outside() const { return dir.path() / "outside"; }
  // Builds the engine on the first call and returns the same one afterwards, so a test can lay out
  // its content folder before the engine starts.
  eng::testing::EngineFixture& app() {
    if (!fixture) fixture = std::make_unique<eng::testing::EngineFixture>(content());
    return *fixture;
  }
  // Declared before the fixture and therefore destroyed after it: the engine is gone when its
  // content folder is removed.
  eng::testing::TempDir dir;
  std::unique_ptr<eng::testing::EngineFixture> fixture;
};

// Names no texture, so the picture is looked for under the JSON file's own name.
const char* const kOneSprite = R"({"sprites": [{"name": "A", "rect": [0, 0, 2, 2]}]})";

TEST_F(AtlasFiles, PicturesLinkedFromOutsideTheContentFolderAreNotOpened) {
  picture(outside() / "private.png", 4, 4);
  struct Case {
    const char* description;  // below GUI/, without extension
    std::string text;
    const char* picture;  // the link's name beside it
    bool font;
  };
  // Three ways to reach a picture: named by the atlas, implied by the atlas's name, and implied by
  // a font's name.
  const Case cases[] = {
      {"Named", R"({"texture": "Linked", "sprites": [{"name": "A", "rect": [0, 0, 2, 2]}]})",
       "Linked", false},
      {"SameName", kOneSprite, "SameName", false},
      {"Font", R"({"size": 8, "glyphs": [{"id": 65, "rect": [0, 0, 2, 2], "advance": 3}]})", "Font",
       true},
  };
  for (const Case& c : cases) {
    write(content() / "GUI" / (std::string(c.description) + ".json"), c.text);
    fs::create_symlink(outside() / "private.png",
                       content() / "GUI" / (std::string(c.picture) + ".png"));
  }
  app();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // Emptied for each case, so the refusal found below cannot stem from an earlier one.
    eng::Log::clear();
    const std::string path = std::string("GUI/") + c.description;
    if (c.font) {
      auto font = eng::Resources::load<BitmapFont>(path);
      // Either no font or a font without its texture will do; the log line checked below shows
      // that the path was the reason.
      EXPECT_FALSE(font && font->texture);
    } else {
      auto atlas = eng::Resources::load<SpriteAtlas>(path);
      EXPECT_FALSE(atlas && atlas->texture);
    }
    EXPECT_TRUE(app().logged("Refused resource path outside the content folder"));
  }
}

TEST_F(AtlasFiles, SpriteRectanglesThatDoNotFitAreRefused) {
  picture(content() / "GUI" / "Small.png", 4, 4);
  struct Case {
    const char* rect;
    const char* message;
  };
  // The picture is 4 x 4. In 32 bits 2147483647 + 1 would wrap to -2147483648 and 2147483647 +
  // 2147483647 to -2, both below 4. The third width, cut to 32 bits, would become 2 and fit, so it
  // has to be refused while the number is read.
  const Case cases[] = {
      {"[2147483647, 0, 1, 1]", "sprite A lies outside the picture"},  // x + width wraps in 32 bits
      {"[0, 2147483647, 1, 2147483647]", "sprite A lies outside the picture"},
      {"[0, 0, 4294967298, 1]", "rect of sprite A: the number 4294967298 does not fit an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect);
    write(content() / "GUI" / "Small.json",
          std::string(R"({"sprites": [{"name": "A", "rect": )") + c.rect + "}]}");
    eng::Log::clear();
    // The rounds reuse one path, so loaded resources are dropped to have the rewritten JSON read
    // again.
    app().engine().resources().clear();
    EXPECT_EQ(eng::Resources::load<SpriteAtlas>("GUI/Small"), nullptr);
    EXPECT_TRUE(app().logged((content() / "GUI" / "Small.json").string()));
    EXPECT_TRUE(app().logged(c.message));
  }
}

// A PNG header declaring its size, and nothing to decode after it.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal starts with zero bytes, which would otherwise end the
  // string. The 0x0d announces 13 bytes: two sizes of four and the five added last.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  bytes += std::string("\x08\x06\0\0\0", 5);
  return bytes;
}

TEST_F(AtlasFiles, APictureTooLargeIsRefusedBeforeItIsDecoded) {
  write(content() / "GUI" / "Huge.png", pngHeader(30000, 30000));
  write(content() / "GUI" / "Huge.json", kOneSprite);
  // One side over the limit is enough to be refused, while 8192 itself is still accepted. A height
  // of 2 keeps these real pictures small.
  picture(content() / "GUI" / "Wide.png", 8200, 2);
  write(content() / "GUI" / "Wide.json", kOneSprite);
  picture(content() / "GUI" / "Fine.png", 8192, 2);
  write(content() / "GUI" / "Fine.json", kOneSprite);
  app();
  struct Case {
    const char* name;
    const char* size;
  };
  for (Case c : {Case{"Huge", "30000 x 30000"}, Case{"Wide", "8200 x 2"}}) {
    SCOPED_TRACE(c.name);
    auto atlas = eng::Resources::load<SpriteAtlas>(std::string("GUI/") + c.name);
    EXPECT_FALSE(atlas && atlas->texture);
    EXPECT_TRUE(app().logged((content() / "GUI" / (std::string(c.name) + ".png")).string() +
                             " is " + c.size + " pixels, larger than 8192 on a side"));
  }
  auto fine = eng::Resources::load<SpriteAtlas>("GUI/Fine");
  ASSERT_TRUE(fine && fine->texture);
  EXPECT_EQ(fine->texture->width, 8192);
}

}  // namespace
}  // namespace arbook::ui
