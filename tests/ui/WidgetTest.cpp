// Widget state: sprite fill, atlases and fonts with replacements, labels, textures, anchors,
// pivots, and the layout of tables and grids.
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITexture.h"
#include "tests/ui/UIFixture.h"

namespace arbook::ui {
namespace {

// Checks the state and geometry that widgets, atlases, fonts, panels, tables and grids work out,
// without drawing anything. Each test builds its objects under the fixture's UI root, sets fields
// directly or through the registry as scene data does, and reads back sizes, positions or
// visibility. Many results are ready as soon as a method returns. Others, such as following a
// changed screen or answering a layout request, need a frame to run first, so the place of each
// runFrames() call matters.
class WidgetTest : public ::testing::Test {
 protected:
  testing::UIFixture ui;

  // An empty path gives an atlas with no sprites of its own, as a reference atlas needs. A failed
  // load marks the test as failed but still returns the component.
  UIAtlas& atlasObject(const std::string& name, const std::string& path = "") {
    UIAtlas& a = ui.object(name).addComponent<UIAtlas>();
    if (!path.empty()) {
      EXPECT_TRUE(a.load(path));
    }
    return a;
  }
  // For plain objects without a widget of their own. The layer is set here by hand, as the fixture
  // does for its widgets.
  eng::SceneObject& uiObject(const std::string& name, eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = ui.object(name, parent ? parent : &ui.root());
    o.setLayer(testing::UIFixture::kUILayer);
    return o;
  }
};

TEST_F(WidgetTest, FillAmountIsAlwaysClampedToZeroToOne) {
  UISprite& sprite = ui.widget<UISprite>("Circle", {640, 360});
  eng::GlobalRefContext refs;
  struct Case {
    eng::Json given;
    float stored;
  };
  // One value inside the range, one beyond each end and both ends themselves, the last three
  // partly as whole numbers to show that integers are taken too.
  const Case cases[] = {{0.25, 0.25f}, {1.5, 1.0f}, {-0.2, 0.0f}, {1, 1.0f}, {0, 0.0f}};
  for (const Case& c : cases) {
    eng::Registry::setField(sprite, "fillAmount", c.given, refs);
    EXPECT_FLOAT_EQ(sprite.fillAmount, c.stored) << c.given;
  }
  // A plain assignment is clamped as well, so the limit belongs to the field itself and not to the
  // registry's setter.
  sprite.fillAmount = 7.0f;
  EXPECT_FLOAT_EQ(sprite.fillAmount, 1.0f);
  // Not-a-number compares false with both limits, so an ordinary clamp would let it through; it
  // has to be turned into 0 separately.
  sprite.fillAmount = std::nanf("");
  EXPECT_FLOAT_EQ(sprite.fillAmount, 0.0f);
  EXPECT_THROW(eng::Registry::setField(sprite, "fillAmount", "full", refs), eng::FieldError);
}

TEST_F(WidgetTest, EveryWidgetOnAReferenceAtlasDrawsFromItsReplacement) {
  UIAtlas& reference = atlasObject("Wayfarer");
  UIAtlas& english = atlasObject("English", "GUI/Test/TestAtlas");
  reference.setReplacement(eng::Ref<UIAtlas>(english));
  UISprite& a = ui.widget<UISprite>("A", {100, 100});
  UISprite& b = ui.widget<UISprite>("B", {200, 100});
  a.atlas = reference, a.spriteName = "Button";
  b.atlas = reference, b.spriteName = "instructions_French";
  EXPECT_EQ(a.sprite()->width, 8);
  // B names a sprite that only the French atlas has, so it has nothing to draw until the switch.
  EXPECT_FALSE(b.isValid());
  EXPECT_TRUE(reference.hasSprite("instructions_English"));

  // Switching to a resource, as the language switch does, changes both without touching them.
  reference.setReplacement(eng::Resources::load<SpriteAtlas>("GUI/Test/TestAtlas_French"));
  EXPECT_EQ(a.sprite()->width, 16);
  // The sprite is 16 pixels wide, and the pixel size of 2 doubles that to 32.
  EXPECT_EQ(a.naturalSize(), glm::vec2(32, 32));  // pixel size 2
  EXPECT_TRUE(b.isValid());
  EXPECT_FALSE(reference.hasSprite("instructions_English"));

  // A missing atlas clears the replacement: the reference's own (none) shows again.
  reference.setReplacement(eng::Resources::load<SpriteAtlas>("GUI/Test/NoSuchAtlas"));
  EXPECT_FALSE(reference.hasReplacement());
  EXPECT_EQ(a.sprite(), nullptr);

  // A replacement may itself be replaced; loops end empty instead of hanging.
  reference.setReplacement(eng::Ref<UIAtlas>(english));
  UIAtlas& french = atlasObject("French", "GUI/Test/TestAtlas_French");
  english.setReplacement(eng::Ref<UIAtlas>(french));
  // The lookup goes from reference to english to french, so A gets the 16-pixel button again.
  EXPECT_EQ(a.sprite()->width, 16);
  // Closes the ring: french now leads back to reference.
  french.setReplacement(eng::Ref<UIAtlas>(reference));
  EXPECT_EQ(reference.resolved(), nullptr);
}

TEST_F(WidgetTest, AtlasResourcesAreCheckedWhenTheyLoad) {
  auto atlas = eng::Resources::load<SpriteAtlas>("GUI/Test/TestAtlas");
  ASSERT_TRUE(atlas);
  ASSERT_TRUE(atlas->texture);
  EXPECT_EQ(atlas->texture->width, 16);
  EXPECT_EQ(atlas->find("Ring")->border, glm::ivec4(2, 2, 2, 2));
  EXPECT_EQ(atlas->spriteNames().size(), 4u);
  // A broken resource loads as null and leaves its reason in the log, whereas parseSpriteAtlas(),
  // used below, throws.
  EXPECT_EQ(eng::Resources::load<SpriteAtlas>("GUI/Test/BrokenAtlas"), nullptr);
  EXPECT_TRUE(ui.logged("sprite Outside lies outside the picture"));
  // reason is a part of the expected message, so the wording around it may change.
  struct Bad {
    const char* json;
    const char* reason;
  };
  const Bad bad[] = {
      {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "every sprite needs a name"},
      {R"({"sprites": [{"name": "A", "rect": [0, 0, 1]}]})", "rect of sprite A"},
      {R"({"sprites": [{"name": "A", "rect": [0, 0, 1, 1]}, {"name": "A", "rect": [0, 0, 1, 1]}]})",
       "appears twice"},
      {R"({"pixelSize": 0})", "pixelSize"},
  };
  for (const Bad& b : bad) {
    try {
      parseSpriteAtlas(nlohmann::json::parse(b.json), "Bad");
      // Reached only when the parser accepts the text, which is the failure this loop looks for.
      ADD_FAILURE() << b.json;
    } catch (const std::runtime_error& e) {
      // Only std::runtime_error is caught, so the parser has to keep reporting bad content with
      // that type.
      EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(WidgetTest, LabelsMeasureWithTheReplacementFontAndBecomePixelPerfect) {
  UIFont& reference = ui.object("Font").addComponent<UIFont>();
  reference.setReplacement(eng::Resources::load<BitmapFont>("GUI/Test/TestFont"));
  UILabel& label = ui.widget<UILabel>("Label", {640, 360});
  label.font = reference;
  label.fontSize = 16;  // twice the font's own size
  label.text = "AB A\nB";
  // The wider first line sets the width: 19 font units doubled is 38. Two lines of 10, doubled,
  // give a height of 40.
  EXPECT_EQ(label.printedSize(), glm::vec2((5 + 6 + 3 + 5) * 2, 10 * 2 * 2));
  label.overflow = Overflow::ResizeFreely;
  label.transform().setLocalPosition({10.4f, -3.6f, 0});
  // Takes the printed size as the label's own and rounds the position to whole pixels: 10.4
  // becomes 10 and -3.6 becomes -4.
  label.makePixelPerfect();
  EXPECT_EQ(label.width, 38);
  EXPECT_EQ(label.height, 40);
  EXPECT_EQ(label.transform().localPosition(), glm::vec3(10, -4, 0));

  // Switching the font changes the measure; an unknown glyph advances by half the font size.
  reference.setReplacement(eng::Resources::load<BitmapFont>("GUI/Test/TestFont_Large"));
  // The accented letter has no glyph and advances by 8, half of font size 16. It counts once
  // although UTF-8 stores it in two bytes.
  label.setText("AAé");
  EXPECT_EQ(label.printedSize(), glm::vec2(12 + 12 + 8, 20));
  // setText() has already resized the label, as ResizeFreely is still in force; no frame was
  // needed.
  EXPECT_EQ(label.width, 32);

  // ShrinkContent keeps the rectangle and scales the text down to fit.
  label.overflow = Overflow::ShrinkContent;
  // The text is 32 x 20 and the rectangle is now 16 wide, so the width decides: 16 / 32 = 0.5.
  label.setDimensions(16, 20);
  EXPECT_FLOAT_EQ(label.printScale(), 0.5f);
}

TEST_F(WidgetTest, ChangingThePivotKeepsTheRectangleInPlace) {
  UILabel& label = ui.widget<UILabel>("Error", {640, 360}, {200, 50});
  Corners before = label.worldCorners();
  // The position moves to the new pivot so that the corners can stay: half of the 200 width to the
  // left, from 0 to -100.
  label.setPivot(Pivot::Left);
  EXPECT_EQ(label.worldCorners()[0], before[0]);
  EXPECT_EQ(label.transform().localPosition(), glm::vec3(-100, 0, 0));
  // Unlike setPivot(), the plain assignment leaves the position alone, so here it is the rectangle
  // that shifts.
  label.pivot = Pivot::Center;  // scene data sets it as it stands
  EXPECT_EQ(label.transform().localPosition(), glm::vec3(-100, 0, 0));
}

TEST_F(WidgetTest, TexturesShowAPictureOrARenderTarget) {
  UITexture& tex = ui.widget<UITexture>("Cover", {640, 360});
  EXPECT_FALSE(tex.loadTexture("GUI/Test/Missing"));
  EXPECT_FALSE(tex.hasPicture());
  ASSERT_TRUE(tex.loadTexture("GUI/Test/TestAtlas"));
  // The right half of a 16 x 16 picture, so the natural size is 8 x 16 instead of the whole.
  tex.uvRect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(tex.naturalSize(), glm::vec2(8, 16));
  tex.makePixelPerfect();
  EXPECT_EQ(tex.width, 8);
  // With the picture gone, hasPicture() can only be true because of the render target set next.
  tex.setTexture(nullptr);
  tex.renderTexture = 3;
  EXPECT_TRUE(tex.hasPicture());
}

TEST_F(WidgetTest, AnchoredSidesFollowTheirTargets) {
  // A widget anchored to the camera fills the screen, less its offsets.
  UIWidget& bar = ui.widget("TopBar", {640, 360});
  // The offsets come in the order left, bottom, right, top, and negative ones reach inwards from
  // the right and the top. The size follows within the call: 1138 x 372.
  bar.setAnchor(ui.camera().object(), 61, 188, -81, -160);
  EXPECT_EQ(bar.width, 1280 - 61 - 81);
  EXPECT_EQ(bar.height, 720 - 188 - 160);
  ui.engine().screen().width = 1000;  // the screen changes: the next UI update follows
  ui.runFrames(1);
  EXPECT_EQ(bar.width, 1000 - 61 - 81);

  // One side only: the left edge sits 10 pixels right of another widget's centre.
  UIWidget& box = ui.widget("Box", {640, 360}, {100, 100});
  UIWidget& tag = ui.widget("Tag", {900, 360}, {40, 40});
  // Target, relative place across it, and offset in pixels: 0.5 is the target's middle, and 10 is
  // added to that. The other sides stay free.
  tag.leftAnchor = {box.object(), 0.5f, 10};
  // Applies the anchor now instead of on the next UI update, as no frame runs before the check.
  tag.updateAnchorsNow();
  EXPECT_NEAR(tag.worldCorners()[0].x, box.worldCenter().x + 10, 1e-3);

  // A panel anchored to the camera takes the camera's view as its region.
  UIPanel& panel = uiObject("Fader").addComponent<UIPanel>();
  // The region is centre x, centre y, width and height. Its 1000 depends on the screen width
  // changed earlier in this test, so the blocks can't be reordered freely.
  panel.setAnchor(ui.camera().object());
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(panel.baseClipRegion[i], glm::vec4(0, 0, 1000, 720)[i], 1e-3);
}

TEST_F(WidgetTest, TablesLayOutRowsByTheirWidgetsAndReLayWhenAsked) {
  eng::SceneObject& tableObject = uiObject("ServerTable");
  UITable& table = tableObject.addComponent<UITable>();
  table.columns = 1;
  table.padding = {0, 5};
  for (const char* name : {"0", "1", "2"}) {
    UIWidget& row = ui.widget(name, {0, 0}, {200, 40}, &tableObject);
    // Centre pivots make the row positions below the middles of the rows, hence x = 100 for a
    // width of 200.
    row.pivot = Pivot::Center;
  }
  // Lays out at once. The rows were made at the screen's corner, so their new places come from the
  // table alone.
  table.reposition();
  std::vector<eng::Transform*> rows = table.getChildList();
  ASSERT_EQ(rows.size(), 3u);
  // Each 40-pixel row with 5 pixels above and below: centres at -25, -75, -125; left edge at 0.
  EXPECT_EQ(rows[0]->localPosition(), glm::vec3(100, -25, 0));
  EXPECT_EQ(rows[1]->localPosition(), glm::vec3(100, -75, 0));
  EXPECT_EQ(rows[2]->localPosition(), glm::vec3(100, -125, 0));

  // Removing a row and asking for a new layout closes the gap on the next UI update.
  rows[1]->sceneObject().setActive(false);
  table.repositionNow = true;
  // The listener is added after the request but before the frame, so it sees the one layout that
  // the request causes.
  int relaid = 0;
  table.onReposition.add([&] { ++relaid; });
  ui.runFrames(1);
  EXPECT_EQ(relaid, 1);
  // The hidden row takes no space, so the third row moves up by one step of 50 into the second
  // place.
  EXPECT_EQ(rows[2]->localPosition(), glm::vec3(100, -75, 0));
}

TEST_F(WidgetTest, GridsPlaceChildrenOnCellsInLinesAroundTheirPivot) {
  eng::SceneObject& gridObject = uiObject("Grid");
  UIGrid& grid = gridObject.addComponent<UIGrid>();
  grid.cellWidth = 100;
  grid.cellHeight = 50;
  grid.maxPerLine = 2;
  // Made out of alphabetical order, so the positions below show the sorting and not the order of
  // creation.
  for (const char* name : {"b", "c", "a"}) ui.widget(name, {0, 0}, {10, 10}, &gridObject);
  grid.sorting = Sorting::Alphabetic;
  grid.reposition();
  auto pos = [&](const char* name) {
    return gridObject.findChild(name)->transform().localPosition();
  };
  EXPECT_EQ(pos("a"), glm::vec3(0, 0, 0));
  EXPECT_EQ(pos("b"), glm::vec3(100, 0, 0));
  // Two cells fill a line, so the third child wraps to the next one, 50 lower.
  EXPECT_EQ(pos("c"), glm::vec3(0, -50, 0));
  grid.arrangement = Arrangement::Vertical;
  grid.pivot = Pivot::Center;
  // Lines now run downwards, giving (0, 0), (0, -50) and (100, 0) before the pivot. That block
  // spans 100 x 50, so centring it shifts each child by (-50, 25).
  grid.reposition();
  EXPECT_EQ(pos("a"), glm::vec3(-50, 25, 0));
  EXPECT_EQ(pos("b"), glm::vec3(-50, -25, 0));
  EXPECT_EQ(pos("c"), glm::vec3(50, 25, 0));
}

TEST_F(WidgetTest, PanelsMultiplyAlphaAndHideWhatTheyClip) {
  eng::SceneObject& outer = uiObject("Outer");
  UIPanel& panel = outer.addComponent<UIPanel>();
  panel.panelAlpha = 0.5f;
  eng::SceneObject& inner = uiObject("Inner", &outer);
  UIPanel& innerPanel = inner.addComponent<UIPanel>();
  innerPanel.panelAlpha = 0.5f;
  innerPanel.clipping = Clipping::SoftClip;
  // Centre and size: the region reaches 50 units each way from the panel's origin.
  innerPanel.baseClipRegion = {0, 0, 100, 100};
  UIWidget& seen = ui.widget("Seen", {640, 360}, {20, 20}, &inner);
  // Covers x from 190 to 210, wholly outside the clip region, while Seen lies around the centre.
  UIWidget& clipped = ui.widget("Clipped", {640 + 200, 360}, {20, 20}, &inner);
  seen.color.a = 0.8f;
  // The widget's own alpha times that of both panels: 0.8 x 0.5 x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(seen.finalAlpha(), 0.2f);
  EXPECT_TRUE(seen.isVisible());
  EXPECT_FALSE(clipped.isVisible());
  // A widget belongs to the nearest panel above it, and that panel links on to the outer one.
  EXPECT_EQ(seen.panel(), &innerPanel);
  EXPECT_EQ(innerPanel.parentPanel(), &panel);
}

}  // namespace
}  // namespace arbook::ui
