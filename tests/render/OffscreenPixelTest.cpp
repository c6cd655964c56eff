// Pixels drawn offscreen by OpenGL (Mesa's software renderer in CI), checked where a fault shows.
#include <gtest/gtest.h>

#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/ArSystem.h"
#include "platform/ar/ScriptedArBackend.h"
#include "platform/dialogs/DialogOverlay.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RgbTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/render/PixelRig.h"

using namespace eng;
using namespace arbook::ui;
using eng::testing::PixelRig;

namespace {

const glm::ivec3 kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255}, kGrey{64, 64, 64};
constexpr int kUILayer = 5;

// An atlas of one white 8 x 8 sprite "White" with a 2-pixel border, and a font whose glyphs 'H'
// and 'I' are solid 6 x 8 blocks (advance 8, line height 10).
struct UiKit {
  UIAtlas* atlas = nullptr;
  UIFont* font = nullptr;

  explicit UiKit(PixelRig& rig) {
    auto sprites = std::make_shared<SpriteAtlas>();
    sprites->name = "Test";
    sprites->texture = PixelRig::columns({{255, 255, 255, 255}}, 8, 8);
    sprites->sprites.push_back({"White", 0, 0, 8, 8, {2, 2, 2, 2}, {0, 0, 0, 0}});
    atlas = &rig.add<UIAtlas>("Atlas");
    atlas->setAtlas(sprites);

    auto glyphs = std::make_shared<BitmapFont>();
    glyphs->name = "Blocks";
    glyphs->texture = PixelRig::columns({{255, 255, 255, 255}}, 12, 8);
    glyphs->size = 10;
    glyphs->lineHeight = 10;
    glyphs->glyphs['H'] = Glyph{0, 0, 6, 8, {1, 1}, 8};
    glyphs->glyphs['I'] = Glyph{6, 0, 6, 8, {1, 1}, 8};
    font = &rig.add<UIFont>("Font");
    font->setFont(glyphs);
  }
};

template <class W>
W& widget(PixelRig& rig, const std::string& name, glm::vec2 centre, glm::ivec2 size,
          SceneObject* parent = nullptr) {
  SceneObject& o = rig.object(name, parent);
  o.setLayer(kUILayer);
  o.transform().setPosition({centre, 0});
  W& w = o.addComponent<W>();
  w.width = size.x, w.height = size.y;
  return w;
}

UISprite& sprite(PixelRig& rig, UiKit& kit, const std::string& name, glm::vec2 centre,
                 glm::ivec2 size, glm::vec4 color, SceneObject* parent = nullptr) {
  UISprite& s = widget<UISprite>(rig, name, centre, size, parent);
  s.atlas = Ref<UIAtlas>(kit.atlas);
  s.spriteName = "White";
  s.color = color;
  return s;
}

// A UI camera and one centred sprite of the given type showing the whole of an 8 x 8 picture
// (the only sprite of its atlas), with that border.
UISprite& pictureSprite(PixelRig& rig, std::shared_ptr<Texture> picture, glm::ivec4 border,
                        glm::ivec2 size, SpriteType type) {
  auto atlasData = std::make_shared<SpriteAtlas>();
  atlasData->texture = std::move(picture);
  atlasData->sprites.push_back({"Picture", 0, 0, 8, 8, border, {0, 0, 0, 0}});
  UIAtlas& atlas = rig.add<UIAtlas>("Atlas");
  atlas.setAtlas(atlasData);
  rig.camera("UI", 1 << kUILayer);
  UISprite& s = widget<UISprite>(rig, "Sprite", {0, 0}, size);
  s.atlas = Ref<UIAtlas>(&atlas);
  s.spriteName = "Picture";
  s.type = type;
  return s;
}

UIPanel& panel(PixelRig& rig, const std::string& name, int depth) {
  SceneObject& o = rig.object(name);
  o.setLayer(kUILayer);
  UIPanel& p = o.addComponent<UIPanel>();
  p.depth = depth;
  return p;
}

#define REQUIRE_OFFSCREEN(rig) ASSERT_TRUE((rig).offscreen()) << "no OpenGL 3.3 through EGL"

}  // namespace

TEST(OffscreenMeshes, QuadAppearsWhereTheCameraPutsIt) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  Camera& camera = rig.camera("Camera", -1, 0, {0.25f, 0.25f, 0.25f, 1});
  MeshRenderer& red = rig.quad("Red", {0, 0}, {8, 8}, {1, 0, 0, 1});
  // Held by a parent that moves between frames: each frame draws where it is then.
  SceneObject& holder = rig.object("Holder");
  red.transform().setParent(&holder.transform());
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kRed);
  holder.transform().setPosition({10, 5, 0});
  rig.runFrames(1);
  // The screen centre is (32, 32): the quad covers x 38..46, y 33..41.
  EXPECT_PIXEL(rig, 42, 37, kRed);
  EXPECT_PIXEL(rig, 36, 37, kGrey);
  EXPECT_PIXEL(rig, 42, 31, kGrey);
  // Moving the camera right moves the picture left.
  camera.transform().setPosition({10, 0, -10});
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 37, kRed);
  EXPECT_PIXEL(rig, 42, 37, kGrey);
  // A perspective camera of 60 degrees 10 units away sees 11.5 units across its height: the
  // 8-unit quad covers 22 pixels each side of the centre.
  camera.orthographic = false;
  camera.transform().setPosition({10, 5, -10});
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kRed);
  EXPECT_PIXEL(rig, 52, 32, kRed);
  EXPECT_PIXEL(rig, 58, 32, kGrey);
}

TEST(OffscreenMeshes, CullingMaskHidesLayer29AndShowsLayer31) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  rig.camera("Display", ~(1 << 29));
  rig.quad("Shown", {-16, 0}, {8, 8}, {0, 1, 0, 1}, nullptr, 31);
  rig.quad("Hidden", {16, 0}, {8, 8}, {1, 0, 0, 1}, nullptr, 29);
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 16, 32, kGreen);
  EXPECT_PIXEL(rig, 48, 32, kBlack);
}

TEST(OffscreenMeshes, TextureOffsetAndScaleMoveThePicture) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  rig.camera("Camera");
  // Left half red, right half green; the quad fills the screen.
  auto picture = PixelRig::columns({{255, 0, 0, 255}, {0, 255, 0, 255}}, 8, 4);
  MeshRenderer& r = rig.quad("Picture", {0, 0}, {64, 64}, {1, 1, 1, 1}, picture);
  struct Case {
    glm::vec2 offset, scale;
    glm::ivec3 left, right;
  } cases[] = {
      {{0, 0}, {1, 1}, kRed, kGreen},
      {{0.5f, 0}, {1, 1}, kGreen, kRed},  // half a picture along: the halves swap
      {{0, 0}, {0.5f, 1}, kRed, kRed},    // only the left half, stretched
      {{0.5f, 0}, {0.5f, 1}, kGreen, kGreen},
  };
  for (const Case& c : cases) {
    r.material()->setTextureOffset(Material::kMainTex, c.offset);
    r.material()->setTextureScale(Material::kMainTex, c.scale);
    rig.runFrames(1);
    SCOPED_TRACE("offset " + std::to_string(c.offset.x) + " scale " + std::to_string(c.scale.x));
    EXPECT_PIXEL(rig, 8, 32, c.left);
    EXPECT_PIXEL(rig, 56, 32, c.right);
  }
}

TEST(OffscreenMeshes, DirectionalLightShadesFacesByTheirAngle) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  rig.camera("Camera");
  MeshRenderer& facing = rig.quad("Facing", {-16, 0}, {16, 16}, {1, 1, 1, 1});
  MeshRenderer& tilted = rig.quad("Tilted", {16, 0}, {16, 16}, {1, 1, 1, 1});
  for (MeshRenderer* r : {&facing, &tilted}) r->material()->shader = "Diffuse";
  tilted.transform().setRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
  SceneObject& sun = rig.object("Sun");
  Light& light = sun.addComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 0.8f;  // with the ambient 0.2, a face turned to the sun is white
  rig.runFrames(1);
  const glm::ivec3 lit = rig.pixel(16, 32), side = rig.pixel(48, 32);
  EXPECT_GT(lit.x, 240) << eng::testing::str(lit);
  // cos 60 = 0.5 of the light plus the ambient
  EXPECT_NEAR(side.x, int(255 * (0.2f + 0.8f * 0.5f)), 12) << eng::testing::str(side);
  light.setEnabled(false);
  rig.runFrames(1);
  EXPECT_LT(rig.pixel(16, 32).x, 70);
}

TEST(OffscreenMeshes, SpotLightShinesInsideItsConeWhereItPoints) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  rig.camera("Camera");
  rig.quad("Wall", {0, 0}, {64, 64}, {1, 1, 1, 1}).material()->shader = "Diffuse";
  SceneObject& lamp = rig.object("Lamp");
  lamp.transform().setPosition({0, 0, -10});  // 10 units before the wall, shining at it
  Light& spot = lamp.addComponent<Light>();
  spot.type = LightType::Spot;
  spot.spotAngle = 60;  // a circle of 5.8 units' radius on the wall
  spot.range = 100;
  rig.runFrames(1);
  EXPECT_GT(rig.pixel(32, 32).x, 200) << "the cone's middle";
  EXPECT_GT(rig.pixel(35, 32).x, 200);
  EXPECT_LT(rig.pixel(32 + 12, 32).x, 70) << "outside the cone only the ambient light";
  EXPECT_LT(rig.pixel(32, 32 - 12).x, 70);
  // Turned 45 degrees to the right, the circle of light moves 10 units that way.
  lamp.transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  rig.runFrames(1);
  EXPECT_LT(rig.pixel(32, 32).x, 70);
  EXPECT_GT(rig.pixel(32 + 10, 32).x, 150);
  // A point light of the same place shines all round.
  spot.type = LightType::Point;
  rig.runFrames(1);
  EXPECT_GT(rig.pixel(32 + 12, 32).x, 150);
}

TEST(OffscreenWidgets, FilledSpriteCoversItsFillOfTheRectangle) {
  struct Case {
    FillDirection direction;
    bool invert;
    glm::ivec2 covered, uncovered;  // screen pixels; the sprite covers 16..48 both ways
  } cases[] = {
      {FillDirection::Horizontal, false, {20, 32}, {44, 32}},
      {FillDirection::Horizontal, true, {44, 32}, {20, 32}},
      {FillDirection::Vertical, false, {32, 20}, {32, 44}},
      {FillDirection::Vertical, true, {32, 44}, {32, 20}},
      {FillDirection::Radial360, false, {44, 32}, {20, 32}},  // clockwise from the top: right half
      {FillDirection::Radial360, true, {20, 32}, {44, 32}},
      {FillDirection::Radial180, false, {20, 40}, {44, 40}},  // from the left over to the top
      {FillDirection::Radial90, false, {20, 40}, {40, 20}},   // from the top edge towards the right
  };
  for (const Case& c : cases) {
    PixelRig rig;
    REQUIRE_OFFSCREEN(rig);
    UiKit kit(rig);
    rig.camera("UI", 1 << kUILayer);
    UISprite& s = sprite(rig, kit, "Fill", {0, 0}, {32, 32}, {1, 1, 1, 1});
    s.type = SpriteType::Filled;
    s.fillDirection = c.direction;
    s.invert = c.invert;
    s.fillAmount = 0.5f;
    rig.runFrames(1);
    SCOPED_TRACE("direction " + std::to_string(int(c.direction)) + (c.invert ? " inverted" : ""));
    EXPECT_PIXEL(rig, c.covered.x, c.covered.y, kWhite);
    EXPECT_PIXEL(rig, c.uncovered.x, c.uncovered.y, kBlack);
    EXPECT_PIXEL(rig, 8, 32, kBlack);  // outside the rectangle
  }
}

TEST(OffscreenWidgets, SlicedSpriteKeepsItsBorderAndStretchesItsMiddle) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  // A sprite whose 2-pixel border is red and middle green, sliced over 40 x 24 pixels.
  auto picture = std::make_shared<Texture>();
  picture->width = picture->height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool edge = x < 2 || y < 2 || x > 5 || y > 5;
      picture->rgba.insert(picture->rgba.end(),
                           {std::uint8_t(edge ? 255 : 0), std::uint8_t(edge ? 0 : 255), 0, 255});
    }
  pictureSprite(rig, picture, {2, 2, 2, 2}, {40, 24}, SpriteType::Sliced);
  rig.runFrames(1);
  // The rectangle spans x 12..52, y 20..44: a 2-pixel red edge, green inside.
  EXPECT_PIXEL(rig, 12, 32, kRed);
  EXPECT_PIXEL(rig, 20, 32, kGreen);  // a stretched simple sprite would still be red here
  EXPECT_PIXEL(rig, 32, 43, kRed);
  EXPECT_PIXEL(rig, 32, 36, kGreen);
}

TEST(OffscreenWidgets, TiledSpriteRepeatsItsPictureAtItsSizeAndCutsTheLastTile) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  // An 8 x 8 sprite, red on its left half and green on its right, tiled over 20 x 8 pixels.
  pictureSprite(rig, PixelRig::columns({{255, 0, 0, 255}, {0, 255, 0, 255}}, 4, 8), {0, 0, 0, 0},
                {20, 8}, SpriteType::Tiled);
  rig.runFrames(1);
  // From x 22: red, green, red, green in 4-pixel steps, then the cut third tile's red half.
  struct Case {
    int x;
    glm::ivec3 colour;
  };
  for (Case c : {Case{24, kRed}, {28, kGreen}, {32, kRed}, {36, kGreen}, {40, kRed}}) {
    SCOPED_TRACE(c.x);
    EXPECT_PIXEL(rig, c.x, 32, c.colour);
  }
  EXPECT_PIXEL(rig, 44, 32, kBlack);  // nothing beyond the rectangle
}

TEST(OffscreenWidgets, LabelInkStaysInsideItsBoxInItsColour) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  UiKit kit(rig);
  rig.camera("UI", 1 << kUILayer);
  UILabel& label = widget<UILabel>(rig, "Label", {0, 0}, {40, 20});
  label.font = Ref<UIFont>(kit.font);
  label.fontSize = 10;
  label.text = "HI";
  label.color = {0, 0, 1, 1};
  rig.runFrames(1);
  RgbImage screen = RenderSystem::current()->readScreen({0, 0, 64, 64});
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = screen.at(x, y);
      if (p[0] + p[1] + p[2] == 0) continue;
      EXPECT_LT(p[0] + p[1], 20) << "ink that is not blue at " << x << "," << y;
      (x >= 12 && x < 52 && y >= 22 && y < 42 ? inside : outside)++;
    }
  // Two glyphs of 6 x 8 pixels, centred in the box.
  EXPECT_NEAR(inside, 96, 8);
  EXPECT_EQ(outside, 0);
  // ClampContent drops what does not fit: a box one glyph wide shows one glyph.
  label.overflow = Overflow::ClampContent;
  label.alignment = TextAlignment::Left;
  label.width = 10;
  rig.runFrames(1);
  screen = RenderSystem::current()->readScreen({0, 0, 64, 64});
  int ink = 0;
  for (std::uint8_t v : screen.rgb) ink += v > 128;
  EXPECT_NEAR(ink, 48, 6);
}

TEST(OffscreenWidgets, PanelDepthOrdersBeforeWidgetDepthAndPanelAlphaBlends) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  UiKit kit(rig);
  rig.camera("UI", 1 << kUILayer);
  UIPanel& back = panel(rig, "Back", 1);
  UIPanel& front = panel(rig, "Front", 2);
  UISprite& red = sprite(rig, kit, "Red", {0, 0}, {32, 32}, {1, 0, 0, 1}, &back.sceneObject());
  sprite(rig, kit, "Green", {8, 0}, {32, 32}, {0, 1, 0, 1}, &front.sceneObject());
  red.depth = 100;  // a high widget depth does not lift it above a deeper panel
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kGreen);
  EXPECT_PIXEL(rig, 20, 32, kRed);
  back.depth = 3;
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kRed);
  back.panelAlpha = 0.5f;  // half red over the green
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, glm::ivec3(128, 128, 0));
}

TEST(OffscreenWidgets, WidgetsFadeWithTheWidgetTheyLieIn) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  UiKit kit(rig);
  rig.camera("UI", 1 << kUILayer);
  // A fact panel's frame and the picture inside it, as a fading panel of the explore view holds.
  UISprite& frame = sprite(rig, kit, "Frame", {0, 0}, {40, 40}, {0, 0, 1, 1});
  UISprite& picture =
      sprite(rig, kit, "Picture", {0, 0}, {16, 16}, {1, 0, 0, 1}, &frame.sceneObject());
  picture.depth = 1;
  struct Case {
    float frameAlpha;
    glm::ivec3 middle;
    bool touchable;
  };
  // Half faded: half the red over half the blue frame over black.
  for (Case c : {Case{1, kRed, true}, {0.5f, {128, 0, 64}, true}, {0, kBlack, false}}) {
    SCOPED_TRACE(c.frameAlpha);
    frame.color.a = c.frameAlpha;
    rig.runFrames(1);
    EXPECT_PIXEL(rig, 32, 32, c.middle);
    EXPECT_EQ(picture.isVisible(), c.touchable);
  }
}

TEST(OffscreenWidgets, ClippingPanelCutsWhatLiesOutsideItsRegion) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  UiKit kit(rig);
  rig.camera("UI", 1 << kUILayer);
  UIPanel& window = panel(rig, "Window", 0);
  window.clipping = Clipping::SoftClip;
  window.baseClipRegion = {0, 0, 20, 20};
  sprite(rig, kit, "Wide", {0, 0}, {48, 48}, {1, 1, 1, 1}, &window.sceneObject());
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kWhite);
  EXPECT_PIXEL(rig, 40, 32, kWhite);  // 8 pixels right of the centre, inside the 20 x 20 window
  EXPECT_PIXEL(rig, 46, 32, kBlack);  // inside the sprite, outside the window
  window.clipping = Clipping::None;
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 46, 32, kWhite);
}

TEST(OffscreenWidgets, SpritesOfOneAtlasAndPanelShareOneDrawCall) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  UiKit kit(rig);
  rig.camera("UI", 1 << kUILayer);
  UIPanel& p = panel(rig, "Panel", 0);
  for (int i = 0; i < 10; ++i)
    sprite(rig, kit, "S" + std::to_string(i), {i * 4 - 20, 0}, {4, 4}, {1, 1, 1, 1},
           &p.sceneObject());
  rig.runFrames(1);
  const DrawList& frame = RenderSystem::current()->lastFrame();
  ASSERT_EQ(frame.passes.size(), 1u);
  EXPECT_EQ(frame.passes[0].uiBatches.size(), 1u);
  // A label between them (another picture, the font's) splits the run in two.
  UILabel& label = widget<UILabel>(rig, "Label", {0, 20}, {40, 20}, &p.sceneObject());
  label.font = Ref<UIFont>(kit.font);
  label.text = "H";
  label.depth = 0;
  for (UISprite* s : rig.engine().findObjectsOfType<UISprite>())
    if (s->sceneObject().name() >= "S5") s->depth = 1;
  rig.runFrames(1);
  EXPECT_EQ(RenderSystem::current()->lastFrame().passes[0].uiBatches.size(), 3u);
}

TEST(OffscreenRenderTextures, CameraTargetIsShownOnAUITexture) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  // The insect camera sees a green quad on layer 31 into a texture; the UI shows that texture
  // over the left half of the screen.
  Camera& insect = rig.camera("Insect", 1 << 31, 0, {0, 0, 0, 0});
  insect.targetTexture = RenderTexture::create(64, 64, 16);
  ASSERT_NE(insect.targetTexture, 0);
  rig.quad("Creature", {0, 0}, {16, 16}, {0, 1, 0, 1}, nullptr, 31);
  Camera& ui = rig.camera("UI", 1 << kUILayer, 5, {0, 0, 1, 1});
  (void)ui;
  UITexture& shown = widget<UITexture>(rig, "View", {-16, 0}, {32, 64});
  shown.renderTexture = insect.targetTexture;
  shown.uvRect = {0.25f, 0, 0.5f, 1};  // the middle of the picture, where the creature is
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 16, 32, kGreen);
  EXPECT_PIXEL(rig, 48, 32, kBlue);  // the UI camera's background: nothing drawn there
  EXPECT_PIXEL(rig, 2, 32, kBlue);   // the render texture's clear alpha 0 lets it through
  const RgbaImage target = RenderTexture::read(insect.targetTexture);
  ASSERT_EQ(target.width, 64);
  EXPECT_EQ(target.at(32, 32)[1], 255);
}

TEST(OffscreenCapture, ReadBackLeavesOutWhatTheDisabledUICameraDraws) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  UiKit kit(rig);
  rig.camera("AR", ~(1 << kUILayer), 0, {0, 0, 1, 1});
  rig.quad("Creature", {0, 0}, {16, 16}, {0, 1, 0, 1});
  Camera& ui = rig.camera("UI", 1 << kUILayer, 1, {0, 0, 0, 0});
  sprite(rig, kit, "Button", {0, 0}, {8, 8}, {1, 0, 0, 1});
  ui.clearFlags = CameraClearFlags::Depth;
  ui.setEnabled(false);
  rig.runFrames(1);
  RgbTexture shot(64, 64);
  ASSERT_TRUE(shot.readPixels({0, 0, 64, 64}, 0, 0));
  EXPECT_EQ(glm::ivec3(shot.pixels().at(32, 32)[0], shot.pixels().at(32, 32)[1],
                       shot.pixels().at(32, 32)[2]),
            kGreen);
  EXPECT_EQ(shot.pixels().at(2, 2)[2], 255);
  ui.setEnabled(true);
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kRed);    // the button over the creature
  EXPECT_PIXEL(rig, 24, 32, kGreen);  // the creature around it: the UI camera cleared only depth
}

TEST(OffscreenOverlays, AlertIsDrawnOverTheSceneAndAPressOnAButtonReportsItsTitle) {
  PixelRig rig(320, 180);
  REQUIRE_OFFSCREEN(rig);
  rig.camera("Camera", -1, 0, {0, 1, 0, 1});
  DialogSystem& dialogs = NativeDialogs::system();
  std::vector<std::string> pressed;
  dialogs.buttonClicked.add([&](const std::string& title) { pressed.push_back(title); });
  ASSERT_TRUE(NativeDialogs::showAlert("Attention", "No photo", " yes", " no"));
  rig.runFrames(1);
  const AlertLayout layout = layoutAlert(*dialogs.alertOnScreen(), {320, 180}, nullptr);
  EXPECT_LT(rig.pixel(2, 2).y, 160) << "the scene around the alert is dimmed";
  const glm::vec4 box = layout.box;
  EXPECT_GT(rig.pixel(int(box.x) + 2, int(box.w) - 2).x, 230) << "the alert's box is light";
  const OverlayButton& no = layout.buttons.at(1);
  EXPECT_TRUE(pressDialogOverlay({2, 2})) << "an alert takes every press";
  EXPECT_TRUE(pressed.empty()) << "a press outside the buttons presses none";
  EXPECT_TRUE(pressDialogOverlay({(no.rect.x + no.rect.z) / 2, (no.rect.y + no.rect.w) / 2}));
  EXPECT_EQ(pressed, std::vector<std::string>{" no"});
  EXPECT_EQ(dialogs.alertOnScreen(), nullptr);
  // With no alert shown, presses go to the scene.
  EXPECT_FALSE(pressDialogOverlay({160, 90}));
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 2, 2, kGreen);
}

namespace {

// A camera that sees a picture twice as wide as the 64 x 64 screen: four columns, red, green,
// blue and white.
class PictureCamera : public ArBackend {
 public:
  void setLibrary(const std::filesystem::path&) override {}
  void start() override {}
  void stop() override {}
  std::vector<ImageChanges> poll() override { return {}; }
  bool posesRelativeToCamera() const override { return true; }
  std::optional<CameraImage> cameraImage() override {
    return CameraImage{
        PixelRig::columns(
            {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}, 8, 16),
        90};
  }
};

// A perspective AR camera under a session origin, with the picture camera as the AR backend.
Camera& arCameraUnderOrigin(PixelRig& rig) {
  installArBackend(rig.engine(), std::make_shared<PictureCamera>());
  SceneObject& origin = rig.object("AR Session Origin");
  Camera& camera = rig.camera("AR Camera");
  camera.orthographic = false;
  camera.sceneObject().transform().setParent(&origin.transform());
  origin.addComponent<ArSessionOrigin>().camera = camera.sceneObject().ref();
  return camera;
}

}  // namespace

TEST(OffscreenArView, CameraPictureFillsTheARCameraBehindTheContent) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  Camera& arCamera = arCameraUnderOrigin(rig);
  // A creature 10 units in front: the picture's 90-degree width cut by half to the square view,
  // the camera sees 10 units across at that distance: the 2-unit quad covers 12.8 pixels.
  rig.quad("Creature", {0, 0}, {2, 2}, {1, 1, 0, 1});
  rig.runFrames(1);
  // The picture's middle half shows: green on the left, blue on the right.
  EXPECT_PIXEL(rig, 4, 60, kGreen);
  EXPECT_PIXEL(rig, 60, 60, kBlue);
  EXPECT_PIXEL(rig, 32, 32, glm::ivec3(255, 255, 0));
  EXPECT_PIXEL(rig, 32 + 4, 32, glm::ivec3(255, 255, 0));
  EXPECT_PIXEL(rig, 32 + 9, 32, kBlue);
  // A camera that is not the AR camera draws no picture.
  arCamera.transform().parent()->sceneObject().getComponent<ArSessionOrigin>()->camera =
      ObjectRef();
  arCamera.sceneObject().setTag("Untagged");
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 4, 60, kBlack);
}

TEST(OffscreenArView, ARCameraRaysPickWhatItDrawsWhereItDrawsIt) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  Camera& arCamera = arCameraUnderOrigin(rig);
  arCamera.fieldOfView = 90;  // its own; the picture shows 53 degrees up and down (see above)
  rig.quad("Creature", {3, 2}, {1, 1}, {1, 1, 0, 1});
  rig.runFrames(1);
  // Where the reader sees the creature: the middle of its yellow pixels.
  const RgbImage screen = RenderSystem::current()->readScreen({0, 0, 64, 64});
  glm::vec2 sum(0.0f);
  int count = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (const std::uint8_t* p = screen.at(x, y); p[0] > 200 && p[1] > 200 && p[2] < 60) {
        sum += glm::vec2(x + 0.5f, y + 0.5f);
        ++count;
      }
  ASSERT_GT(count, 0);
  const glm::vec2 seen = sum / float(count);
  // The picture shows 10 units across at the creature's distance: 6.4 pixels a unit.
  EXPECT_NEAR(seen.x, 32 + 3 * 6.4f, 0.7f);
  EXPECT_NEAR(seen.y, 32 + 2 * 6.4f, 0.7f);
  // A tap there finds the creature: the ray meets the creature's plane at its centre, and the
  // creature's centre projects back onto the tap (a ray of the camera's own 90 degrees would
  // land 3 units wide of it).
  const Ray ray = arCamera.screenPointToRay(seen);
  const glm::vec3 hit = ray.point(-ray.origin.z / ray.direction.z);
  EXPECT_NEAR(hit.x, 3.0f, 0.2f);
  EXPECT_NEAR(hit.y, 2.0f, 0.2f);
  const glm::vec3 back = arCamera.worldToScreenPoint({3, 2, 0});
  EXPECT_NEAR(back.x, seen.x, 0.7f);
  EXPECT_NEAR(back.y, seen.y, 0.7f);
  // Without the picture the camera picks with its own field of view again.
  installArBackend(rig.engine(), std::make_shared<ScriptedArBackend>());
  rig.runFrames(1);
  EXPECT_FLOAT_EQ(arCamera.drawnFieldOfView(), 90.0f);
}

TEST(OffscreenMeshes, SkinnedMeshFollowsItsBones) {
  PixelRig rig;
  REQUIRE_OFFSCREEN(rig);
  rig.camera("Camera");
  // An 8 x 8 quad whose left corners follow the bone "Left" and right corners the bone "Right".
  SceneObject& left = rig.object("Left");
  SceneObject& right = rig.object("Right");
  left.transform().setPosition({-4, 0, 0});
  right.transform().setPosition({4, 0, 0});
  Mesh quad = Mesh::quad({8, 8});
  for (const glm::vec3& v : quad.vertices)
    quad.boneWeights.push_back({{v.x < 0 ? 0 : 1, 0, 0, 0}, {1, 0, 0, 0}});
  quad.bindPoses = {glm::inverse(left.transform().localToWorldMatrix()),
                    glm::inverse(right.transform().localToWorldMatrix())};
  quad.shape.reset();
  // Through scene data and back, as a copied object's mesh goes.
  std::shared_ptr<Mesh> copied = meshFromJson(meshToJson(&quad));
  ASSERT_EQ(copied->boneWeights.size(), 4u);
  SceneObject& body = rig.object("Body");
  auto& skinned = body.addComponent<SkinnedMeshRenderer>();
  skinned.setMesh(copied);
  skinned.bones = {left.ref(), right.ref()};
  auto material = std::make_shared<Material>("Unlit");
  material->color = {1, 0, 0, 1};
  skinned.setMaterial(material);
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kRed);
  EXPECT_PIXEL(rig, 44, 32, kBlack);
  // The right bone moves 12 to the right and 6 up: the quad stretches after it.
  right.transform().setPosition({16, 6, 0});
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 44, 38, kRed);
  EXPECT_PIXEL(rig, 26, 28, kBlack);  // left of the left bone's corners
  // A bind pose more than there are bones: drawn rigid where the renderer is.
  skinned.bones = {left.ref()};
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 32, kRed);
  EXPECT_PIXEL(rig, 44, 38, kBlack);
}
