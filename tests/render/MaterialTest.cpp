/*
 * Checks materials at three levels: values set in code, JSON files loaded through the resource
 * system, and the two signal light materials that ship with the app. The file tests share a
 * fixture that writes good and faulty files into a temporary content tree before the engine
 * starts, then reads the outcome from the loaded material and from the log. A bad texture
 * reference still yields a material with an empty slot, while a malformed file yields none.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "tests/render/RenderContent.h"

using namespace eng;
using eng::testing::RenderContent;

// Reading a property that was never set must not fail. Colours, floats and offsets read as zero
// and textures as null, but scale reads as 1, since a scale of 0 would shrink the whole picture to
// a single point.
TEST(MaterialProperties, UnknownNamesReadNeutralAndSetNamesAreKept) {
  Material m;
  EXPECT_EQ(m.shader, "Diffuse");
  EXPECT_EQ(m.color, Color(1.0f));
  EXPECT_TRUE(m.hasProperty("_Color"));
  EXPECT_FALSE(m.hasProperty("_MainTex"));
  EXPECT_EQ(m.getColor("_SpecColor"), Color(0.0f));
  EXPECT_EQ(m.getFloat("_Shininess"), 0.0f);
  EXPECT_EQ(m.getTexture("_MainTex"), nullptr);
  EXPECT_EQ(m.getTextureOffset("_MainTex"), glm::vec2(0.0f));
  EXPECT_EQ(m.getTextureScale("_MainTex"), glm::vec2(1.0f));

  // "_Color" and the color field are one value, so setting the property by name has to show in the
  // field.
  m.setColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(m.color, Color(1, 0, 0, 1)) << "_Color is the material's colour";
  m.setColor("_SpecColor", {0, 1, 0, 1});
  m.setFloat("_Shininess", 0.25f);
  // Setting only the offset creates the slot, which is why hasProperty holds for "_BumpMap" below
  // although it never gets a texture.
  m.setTextureOffset("_BumpMap", {0.5f, 0.0f});
  auto texture = std::make_shared<Texture>();
  m.setMainTexture(texture);
  EXPECT_EQ(m.getColor("_SpecColor"), Color(0, 1, 0, 1));
  EXPECT_EQ(m.getFloat("_Shininess"), 0.25f);
  EXPECT_EQ(m.mainTexture(), texture);
  EXPECT_EQ(m.getTextureOffset("_BumpMap"), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(m.getTextureScale("_BumpMap"), glm::vec2(1.0f)) << "a new slot starts unscaled";
  for (const char* name : {"_SpecColor", "_Shininess", "_MainTex", "_BumpMap"})
    EXPECT_TRUE(m.hasProperty(name)) << name;
}

class MaterialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    c.texture("Textures/Green", 4, 2, {0, 255, 0});
    c.texture("Textures/Leak", 4, 4, {0, 0, 255});
    // The picture is made inside the content folder and then moved out, so a real file lies where
    // "../Leak" points. An empty slot then comes from the refusal and not from a file that isn't
    // there.
    std::filesystem::rename(c.content() / "Textures/Leak.png", c.outside() / "Leak.png");
    c.write("Materials/GreenLight.json", R"({"shader": "Diffuse", "color": [0, 1, 0, 1],
      "textures": {"_MainTex": {"texture": "Textures/Green", "offset": [0.25, 0], "scale": [2, 1]}},
      "floats": {"_Glow": 0.5}, "colors": {"_Emission": [0, 0.5, 0, 1]}})");
    c.write("Materials/NoTexture.json",
            R"({"textures": {"_MainTex": {"texture": "Textures/Missing"}}})");
    c.write("Materials/Escape.json", R"({"textures": {"_MainTex": {"texture": "../Leak"}}})");
    c.write("Materials/Typo.json", R"({"colour": [1, 0, 0, 1]})");
    c.write("Materials/BadTexture.json",
            R"({"textures": {"_MainTex": {"tex": "Textures/Green"}}})");
    c.write("Materials/Broken.json", R"({"shader": )");
    // The files have to be written before the engine starts on this content. Clearing the log
    // afterwards keeps start-up lines out of the tests that expect an empty log or look at its
    // first line.
    c.start();
    Log::clear();
  }
  RenderContent c;
};

TEST_F(MaterialFiles, FileWithTextureOffsetScaleAndProperties) {
  MaterialPtr m = Resources::load<Material>("Materials/GreenLight");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "GreenLight");
  EXPECT_EQ(m->resourcePath, "Materials/GreenLight");
  EXPECT_EQ(m->color, Color(0, 1, 0, 1));
  ASSERT_TRUE(m->mainTexture());
  EXPECT_EQ(m->mainTexture()->width, 4);
  EXPECT_EQ(m->mainTexture()->height, 2);
  // The pixels are stored as four bytes each, so index 1 is the green byte of the first pixel.
  EXPECT_EQ(m->mainTexture()->rgba[1], 255) << "green";
  EXPECT_EQ(m->getTextureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(m->getTextureScale("_MainTex"), glm::vec2(2.0f, 1.0f));
  EXPECT_EQ(m->getFloat("_Glow"), 0.5f);
  EXPECT_EQ(m->getColor("_Emission"), Color(0, 0.5f, 0, 1));
  EXPECT_EQ(Resources::load<Material>("Materials/GreenLight"), m) << "loaded once, then shared";
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(MaterialFiles, MissingOrEscapingTextureIsReportedOnceAndLeftEmpty) {
  // The second round loads the same path again, and the count of 1 below shows that it adds no
  // second report.
  for (int i = 0; i < 2; ++i) {
    MaterialPtr missing = Resources::load<Material>("Materials/NoTexture");
    ASSERT_TRUE(missing);
    // The slot stays known although its texture is null, so hasProperty tells a failed texture
    // from one that was never named.
    EXPECT_TRUE(missing->hasProperty("_MainTex"));
    EXPECT_EQ(missing->mainTexture(), nullptr);
  }
  EXPECT_EQ(c.engine().loggedCount(
                "Material Materials/NoTexture: no texture \"Textures/Missing\" for _MainTex"),
            1u);

  MaterialPtr escape = Resources::load<Material>("Materials/Escape");
  ASSERT_TRUE(escape);
  EXPECT_EQ(escape->mainTexture(), nullptr) << "the texture outside the content folder is not read";
  EXPECT_TRUE(c.engine().logged("Refused resource path outside the content folder: \"../Leak\""));
  EXPECT_TRUE(c.engine().logged("Material Materials/Escape: no texture \"../Leak\""));
}

TEST_F(MaterialFiles, MalformedFilesAreErrorsNamingTheFile) {
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"Materials/Typo", "Material Materials/Typo: unknown key \"colour\""},
      {"Materials/BadTexture",
       "Material Materials/BadTexture: unknown key \"tex\" in texture \"_MainTex\""},
      {"Materials/Broken", "Material Materials/Broken: "},
  };
  for (const Case& k : cases) {
    Log::clear();
    EXPECT_EQ(Resources::load<Material>(k.path), nullptr) << k.path;
    ASSERT_FALSE(Log::lines().empty()) << k.path;
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error) << k.path;
    EXPECT_TRUE(c.engine().logged(k.message)) << Log::lines()[0].text;
  }
}

TEST_F(MaterialFiles, DescriptionsRoundTrip) {
  MaterialPtr green = Resources::load<Material>("Materials/GreenLight");
  Material copy = *green;
  // The copy no longer carries the path of the file it came from, so the description has to stand
  // for the material by its own values.
  copy.resourcePath.clear();
  // The third argument is the path that the description can store. The next texture is set without
  // one, so its slot survives the round trip but its picture can't.
  copy.setTexture("_Detail", Resources::loadTexture("Textures/Green"), "Textures/Green");
  copy.setTexture("_Unnamed", std::make_shared<Texture>());
  std::shared_ptr<Material> again = Material::fromJson(copy.toJson(), "copy");
  // Equal descriptions alone would not show that the textures were found again, so the checks
  // after this compare the texture pointers too.
  EXPECT_EQ(again->toJson(), copy.toJson());
  EXPECT_EQ(again->mainTexture(), green->mainTexture()) << "the texture comes back by its path";
  EXPECT_EQ(again->getColor("_Emission"), green->getColor("_Emission"));
  EXPECT_EQ(again->getTexture("_Detail"), green->mainTexture()) << "a texture set with its path";
  EXPECT_TRUE(again->hasProperty("_Unnamed"));
  EXPECT_EQ(again->getTexture("_Unnamed"), nullptr) << "a texture made in code has no path";
}

TEST(ShippedMaterials, SignalLightsShowTheirStartingTextures) {
  eng::testing::EngineFixture f;
  struct Case {
    const char* material;
    const char* texture;
    // The expected red and green bytes of the texture's first pixel.
    unsigned char red, green;
  } cases[] = {{"Materials/GreenLight", "Green", 0, 255}, {"Materials/RedLight", "DarkRed", 90, 0}};
  for (const Case& k : cases) {
    MaterialPtr m = Resources::load<Material>(k.material);
    ASSERT_TRUE(m) << k.material;
    ASSERT_TRUE(m->mainTexture()) << k.material;
    EXPECT_EQ(m->mainTexture()->name, k.texture);
    EXPECT_EQ(m->mainTexture()->rgba[0], k.red) << k.material;
    EXPECT_EQ(m->mainTexture()->rgba[1], k.green) << k.material;
  }
  for (const char* other : {"Textures/Red", "Textures/DarkGreen"})
    EXPECT_TRUE(Resources::loadTexture(other)) << other << " is there for the blink";
}
