/*
 * Checks that scene JSON turns into meshes, materials, skinned renderers and lights, and that
 * editing one renderer's material or mesh leaves other users of the shared one alone. The scene
 * tests go through a fixture that writes textures, materials and a scene to a folder before
 * starting the engine; a test then loads the scene by name and looks its objects up by path.
 * Failure cases write further scenes and read the engine log for the reason. The world-bounds test
 * builds its objects directly in a bare engine and needs no content.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "platform/engine/Registry.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/render/RenderContent.h"

using namespace eng;
using eng::testing::RenderContent;

namespace {

// Compares axis by axis with an absolute tolerance of 1e-5, so a failure names the axis (0 is x).
// The checks are non-fatal: a wrong x still lets y and z be reported.
void expectVectorNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " axis " << i;
}

// A scene of one object "Thing" with the given components.
std::string sceneWith(const std::string& components) {
  // The argument is spliced in as the inside of the JSON array, so it must be component objects
  // without the surrounding brackets, separated by commas if there are several.
  return R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}";
}

}  // namespace

// The test framework builds a new fixture for each test, so material copies, edited meshes and
// extra scene files from one test can't reach the next.
class RenderScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Colours go in as blue, green, red; pure green reads the same in either order. The helper
    // adds the .png ending, so the material below names the texture without one.
    c.texture("Textures/Green", 2, 2, {0, 255, 0});
    c.write("Materials/GreenLight.json",
            R"({"color": [0, 1, 0, 1], "textures": {"_MainTex": {"texture": "Textures/Green"}}})");
    // The misspelt key is deliberate. No object in the Eye scene uses this material; the malformed
    // material case names it to make a load fail.
    c.write("Materials/Typo.json", R"({"colour": [1, 0, 0, 1]})");
    // Eye and Other name the same material file, which lets the tests check sharing, while Eye's
    // second material is written inline. Entries starting with @ refer to scene objects by path,
    // here the two bones that are children of Body.
    c.write("scenes/Eye.json", R"({"objects": [
      {"name": "Eye", "components": [
        {"class": "MeshFilter", "fields": {"mesh": {"shape": "ellipsoid", "size": [1, 2, 3]}}},
        {"class": "MeshRenderer", "fields": {"materials": ["Materials/GreenLight",
            {"shader": "Bumped Diffuse", "color": [1, 0, 0, 0.5], "floats": {"_Glow": 2}}]}}]},
      {"name": "Other", "components": [
        {"class": "MeshFilter", "fields": {"mesh": {"shape": "cylinder", "size": [1, 1, 1], "segments": 5}}},
        {"class": "MeshRenderer", "fields": {"materials": ["Materials/GreenLight"]}}]},
      {"name": "Body", "children": [{"name": "Bone1"}, {"name": "Bone2"}], "components": [
        {"class": "SkinnedMeshRenderer", "fields": {"mesh": {"shape": "capsule", "size": [1, 4, 1]},
          "bones": ["@Body/Bone1", "@Body/Bone2"], "rootBone": "@Body/Bone1",
          "updateWhenOffscreen": true, "materials": ["Materials/GreenLight"]}}]},
      {"name": "Lamp", "components": [{"class": "Light",
        "fields": {"type": "Spot", "spotAngle": 45, "shadows": "Soft", "color": [1, 1, 0, 1]}}]}
    ]})");
    // Comes last so that the textures, materials and scene are on disk before the engine starts on
    // the folder.
    c.start();
  }
  // The lookup result is dereferenced at once, so use this after the scene is loaded and with a
  // path that exists in it.
  SceneObject& find(const std::string& path) { return *c.engine().engine().findPath(path); }
  RenderContent c;
};

// Covers the successful path from JSON fields to components. Meshes built from a shape take the
// name of their object, and materials named by path are compared by pointer, not by content.
TEST_F(RenderScenes, MeshAndMaterialFieldsBuildNamedMeshesAndSharedMaterials) {
  ASSERT_TRUE(c.engine().engine().loadSceneNow("Eye"));
  SceneObject& eye = find("Eye");
  const Mesh& mesh = *eye.getComponent<MeshFilter>()->mesh();
  EXPECT_EQ(mesh.name, "Eye");
  // The sum is 32 + 119 = 151. It fits one vertex per segment at each pole, plus seven inner rings
  // of 17, where the first column is repeated to close the seam.
  EXPECT_EQ(mesh.vertices.size(), 2u * 16 + 7 * 17) << "16 segments and 8 rings by default";
  expectVectorNear(mesh.bounds().size(), {1, 2, 3}, "size");
  // Five segments give 20 triangles, which fits two per side face and one per segment in each of
  // the two caps.
  EXPECT_EQ(find("Other").getComponent<MeshFilter>()->mesh()->triangleCount(), 4u * 5);

  Renderer* renderer = eye.getComponent<Renderer>();
  ASSERT_TRUE(renderer);
  EXPECT_NE(dynamic_cast<MeshRenderer*>(renderer), nullptr);
  ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
  // Equal pointers show that the renderer and a direct load get one and the same object, so a
  // change to it would show everywhere it is used.
  EXPECT_EQ(renderer->sharedMaterial(), Resources::load<Material>("Materials/GreenLight"));
  EXPECT_EQ(renderer->sharedMaterial(), find("Other").getComponent<Renderer>()->sharedMaterial());
  ASSERT_TRUE(renderer->sharedMaterial()->mainTexture());
  const Material& inlined = *renderer->sharedMaterials()[1];
  EXPECT_EQ(inlined.shader, "Bumped Diffuse");
  EXPECT_EQ(inlined.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(inlined.getFloat("_Glow"), 2.0f);

  SceneObject& body = find("Body");
  auto* skinned = body.getComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skinned);
  // The lookup by name has to match a base class as well, since the component's own class is
  // SkinnedMeshRenderer.
  EXPECT_EQ(body.getComponent("Renderer"), skinned) << "found as a Renderer by name too";
  EXPECT_EQ(skinned->mesh()->name, "Body");
  ASSERT_EQ(skinned->bones.size(), 2u);
  EXPECT_EQ(skinned->bones[1], find("Body/Bone2").ref());
  EXPECT_EQ(skinned->rootBone, find("Body/Bone1").ref());
  EXPECT_TRUE(skinned->updateWhenOffscreen);
  expectVectorNear(skinned->bounds().size(), {1, 4, 1}, "skinned bounds");

  auto* lamp = find("Lamp").getComponent<Light>();
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->type, LightType::Spot);
  EXPECT_EQ(lamp->spotAngle, 45.0f);
  EXPECT_EQ(lamp->shadows, LightShadows::Soft);
  EXPECT_EQ(lamp->color, Color(1, 1, 0, 1));
  // The scene gives no range or intensity, so these two lines pin the defaults.
  EXPECT_EQ(lamp->range, 10.0f);
  EXPECT_EQ(lamp->intensity, 1.0f);
}

// Each case becomes a scene with one broken component. The load must return false, and the log
// must tell both which field is wrong and which scene file it came from.
TEST_F(RenderScenes, BadMeshAndMaterialFieldsFailTheSceneNamingTheField) {
  struct Case {
    const char* label;
    std::string components;
    // Text to look for in the log. It may be just part of the message: the fractional segments
    // case leaves out the field name, and the flat size case stops before the rest of the
    // sentence.
    const char* message;
  } cases[] = {
      {"unknown shape",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "torus", "size": [1, 1, 1]}}})",
       "MeshFilter.mesh: unknown shape \"torus\""},
      {"missing size", R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "box"}}})",
       "MeshFilter.mesh: \"size\" is missing"},
      {"negative size",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [1, -1, 1]}}})",
       "MeshFilter.mesh: \"size\" must be [x, y, z], all above 0"},
      {"flat size",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "cone", "size": [1, 1]}}})",
       "MeshFilter.mesh: \"size\" must be [x, y, z]"},
      {"few segments",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "cone", "size": [1, 1, 1], "segments": 2}}})",
       "MeshFilter.mesh: \"segments\" must be a whole number from 3 to 128, got 2"},
      {"many rings",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "ellipsoid", "size": [1, 1, 1], "rings": 500}}})",
       "MeshFilter.mesh: \"rings\" must be a whole number from 2 to 128, got 500"},
      {"fractional segments",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "capsule", "size": [1, 1, 1], "segments": 7.5}}})",
       "\"segments\" must be a whole number"},
      {"unknown mesh key",
       R"({"class": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [1, 1, 1], "colour": 1}}})",
       "MeshFilter.mesh: unknown key \"colour\" in a mesh"},
      {"bad mesh data",
       R"({"class": "MeshFilter", "fields": {"mesh": {"vertices": [[0, 0, 0]], "triangles": [0, 0, 5]}}})",
       "MeshFilter.mesh: triangle index 5 at position 2 is out of range (1 vertices)"},
      {"skinned mesh",
       R"({"class": "SkinnedMeshRenderer", "fields": {"mesh": {"size": [1, 1, 1]}}})",
       "SkinnedMeshRenderer.mesh: a mesh needs \"shape\""},
      {"missing material",
       R"({"class": "MeshRenderer", "fields": {"materials": ["Materials/Missing"]}})",
       "MeshRenderer.materials: no material at \"Materials/Missing\""},
      {"malformed material file",
       R"({"class": "MeshRenderer", "fields": {"materials": ["Materials/Typo"]}})",
       "MeshRenderer.materials: no material at \"Materials/Typo\""},
      {"not a material", R"({"class": "MeshRenderer", "fields": {"materials": [3]}})",
       "MeshRenderer.materials: expected a material path or a material object, got 3"},
      {"inline typo",
       R"({"class": "MeshRenderer", "fields": {"materials": [{"colour": [1, 1, 1, 1]}]}})",
       "MeshRenderer.materials: unknown key \"colour\""},
      {"not a list",
       R"({"class": "MeshRenderer", "fields": {"materials": "Materials/GreenLight"}})",
       "MeshRenderer.materials: expected a list"},
  };
  // Numbers the scenes Bad0, Bad1 and so on, so every case has its own file and the file name in
  // the log identifies it.
  int n = 0;
  for (const Case& k : cases) {
    std::string name = "Bad" + std::to_string(n++);
    c.write("scenes/" + name + ".json", sceneWith(k.components));
    // Without this, a message logged by an earlier case could satisfy the checks of the current
    // one.
    Log::clear();
    EXPECT_FALSE(c.engine().engine().loadSceneNow(name)) << k.label;
    EXPECT_TRUE(c.engine().logged(k.message))
        << k.label << ": " << (Log::lines().empty() ? "" : Log::lines().back().text);
    EXPECT_TRUE(c.engine().logged(name + ".json")) << k.label;
  }
}

// Asking for material() gives a renderer its own copy of the first material, which it draws with
// from then on, while sharedMaterial() still returns the one that was set.
TEST_F(RenderScenes, OwnMaterialCopiesKeepTintingToOneRenderer) {
  ASSERT_TRUE(c.engine().engine().loadSceneNow("Eye"));
  Renderer& eye = *find("Eye").getComponent<Renderer>();
  Renderer& other = *find("Other").getComponent<Renderer>();
  MaterialPtr green = Resources::load<Material>("Materials/GreenLight");

  std::shared_ptr<Material> tinted = eye.material();
  ASSERT_TRUE(tinted);
  EXPECT_NE(tinted.get(), green.get());
  // Changes a colour and a texture offset, so that both kinds of state are checked for leaking
  // into the shared material and for surviving a copy of the object.
  tinted->color = {1, 0, 0, 1};
  tinted->setTextureOffset("_MainTex", {0.5f, 0});

  EXPECT_EQ(green->color, Color(0, 1, 0, 1)) << "the shared material is untouched";
  EXPECT_EQ(green->getTextureOffset("_MainTex"), glm::vec2(0.0f));
  EXPECT_EQ(eye.sharedMaterial(), green) << "sharedMaterials stays as set";
  // Must run before other.material() is called further down, because that call gives this renderer
  // a copy of its own too.
  EXPECT_EQ(other.renderedMaterials()[0], green) << "the other renderer still draws the shared one";
  EXPECT_EQ(eye.material(), tinted) << "later calls give the same copy";
  ASSERT_EQ(eye.materials().size(), 2u);
  EXPECT_EQ(eye.materials()[0], tinted);
  EXPECT_EQ(eye.renderedMaterials()[0], tinted);
  EXPECT_EQ(tinted->mainTexture(), green->mainTexture()) << "a copy keeps the textures";
  EXPECT_NE(other.material(), tinted) << "each renderer has its own copy";
  EXPECT_EQ(other.material()->color, Color(0, 1, 0, 1));

  // A copy of the object keeps the tint (and its mesh); the original's copy stays its own.
  ObjectRef clone = c.engine().engine().instantiate(find("Eye").ref());
  ASSERT_TRUE(clone);
  // The tint shows up in the clone's shared materials: what was a private copy on the original is
  // the material set on the clone.
  Renderer& cloned = *clone->getComponent<Renderer>();
  EXPECT_EQ(cloned.sharedMaterial()->color, Color(1, 0, 0, 1));
  EXPECT_EQ(cloned.sharedMaterial()->getTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
  EXPECT_EQ(cloned.sharedMaterial()->mainTexture(), green->mainTexture());
  EXPECT_EQ(cloned.sharedMaterials()[1]->shader, "Bumped Diffuse");
  EXPECT_EQ(clone->getComponent<MeshFilter>()->mesh()->vertices.size(),
            find("Eye").getComponent<MeshFilter>()->mesh()->vertices.size());

  eye.setMaterials({green});
  EXPECT_EQ(eye.renderedMaterials()[0], green) << "new materials drop the old copies";
  // The test still holds the old copy, so its address can't be reused and unequal pointers really
  // mean a new copy.
  EXPECT_NE(eye.material(), tinted);
}

// One mesh is put on two filters, then edited through one of them. The edit must stay out of the
// shared mesh and the other filter, yet be carried along when the object is instantiated.
TEST_F(RenderScenes, MutableMeshIsAPrivateCopyThatCopiesKeep) {
  ASSERT_TRUE(c.engine().engine().loadSceneNow("Eye"));
  auto shared = std::make_shared<Mesh>(Mesh::box(glm::vec3(1.0f)));
  MeshFilter& a = *find("Eye").getComponent<MeshFilter>();
  MeshFilter& b = *find("Other").getComponent<MeshFilter>();
  a.setMesh(shared);
  b.setMesh(shared);
  Mesh& own = a.mutableMesh();
  EXPECT_NE(&own, shared.get());
  EXPECT_EQ(&a.mutableMesh(), &own) << "once private, it stays the same copy";
  own.vertices[0] = {5, 5, 5};
  // Writing straight into the vertex list gives the mesh no signal, so the bounds are refreshed by
  // hand after the edit.
  own.recalculateBounds();
  EXPECT_EQ(b.mesh(), shared) << "the other filter keeps the shared mesh";
  // A freshly built box serves as the untouched reference for the shared mesh.
  EXPECT_EQ(shared->vertices[0], Mesh::box(glm::vec3(1.0f)).vertices[0]);

  // An edited mesh is written out as its data, so a copy of the object has the edit.
  ObjectRef clone = c.engine().engine().instantiate(find("Eye").ref());
  ASSERT_TRUE(clone);
  const Mesh& copied = *clone->getComponent<MeshFilter>()->mesh();
  EXPECT_EQ(copied.vertices, own.vertices);
  EXPECT_EQ(copied.triangles, own.triangles);
  EXPECT_EQ(copied.uv, own.uv);
  expectVectorNear(copied.bounds().max, {5, 5, 5}, "copied bounds");
}

// The expected values follow from applying the parent's scale first, then its rotation, then its
// position. The child at local (1, 0, 0) becomes (2, 0, 0), turns to (0, 0, -2) and ends at (10,
// 0, -2).
TEST(RendererBounds, WorldBoundsUnderAScaledAndRotatedParent) {
  eng::testing::EngineFixture f;
  SceneObject& parent = f.object("Parent");
  parent.transform().setLocalScale({2, 1, 1});
  parent.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  parent.transform().setLocalPosition({10, 0, 0});
  SceneObject& child = f.object("Child", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  auto& filter = child.addComponent<MeshFilter>();
  auto& renderer = child.addComponent<MeshRenderer>();

  // The renderer is asked before the filter has a mesh: the answer must be a box of zero size at
  // the object's position, not at the world origin.
  Bounds none = renderer.bounds();
  expectVectorNear(none.size(), glm::vec3(0.0f), "no mesh: empty");
  expectVectorNear(none.center(), child.transform().position(), "no mesh: at the object");

  filter.setMesh(std::make_shared<Mesh>(Mesh::box({1, 2, 3})));
  Bounds b = renderer.bounds();
  // Local x (scaled by 2) turns onto world -z; local z onto world +x.
  expectVectorNear(b.center(), {10, 0, -2}, "centre");
  // The box of 1 x 2 x 3 has its x doubled to 2, which lands on world z, and its z of 3 lands on
  // world x; y stays 2.
  expectVectorNear(b.size(), {3, 2, 2}, "size");

  // Tilted under the parent's uneven scale the box is sheared: its bounds must still hold every
  // corner exactly.
  child.transform().setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
  // Starts inside out, with the minimum far above the maximum, so the first corner added replaces
  // both ends.
  Bounds corners{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the sign on each axis, giving the eight corners at half the box
    // size. For example, i = 5 is binary 101 and gives (0.5, -1, 1.5).
    glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.5f : -1.5f);
    corners.encapsulate(child.transform().transformPoint(local));
  }
  // Worked through, the tilt gives half extents of 1.5 * 0.7071 = 1.0607 in x and y, and x is then
  // doubled to 2.1213. The world box runs from about (8.5, -1.06, -4.12) to (11.5, 1.06, 0.12).
  expectVectorNear(renderer.bounds().min, corners.min, "tilted min");
  expectVectorNear(renderer.bounds().max, corners.max, "tilted max");
}

TEST_F(RenderScenes, ScenarioStepChecksWhatARendererDrawsWith) {
  ASSERT_TRUE(c.engine().engine().loadSceneNow("Eye"));
  Renderer& eye = *find("Eye").getComponent<Renderer>();
  // Sets the offset on Eye's own copy. The steps must therefore see [0.25, 0.5] on Eye but still
  // [0, 0] on Other, which draws with the shared material.
  eye.material()->setTextureOffset("_MainTex", {0.25f, 0.5f});
  // The first six steps hold and the last four fail for different reasons: a wrong value, a
  // material index past the end, an unknown property and an object without a renderer. The texture
  // step compares the short name Green, not the path.
  std::istringstream steps(R"(expect-material Eye 0 _MainTex.offset [0.25, 0.5]
expect-material Eye 0 _MainTex.texture "Green"
expect-material Eye 1 shader "Bumped Diffuse"
expect-material Eye 1 _Color [1, 0, 0, 0.5]
expect-material Eye 1 _Glow 2
expect-material Other 0 _MainTex.offset [0, 0]
expect-material Eye 0 _MainTex.offset [0.5, 0.5]
expect-material Eye 2 _Color [1, 1, 1, 1]
expect-material Eye 1 _Nothing 1
expect-material Lamp 0 _Color [1, 1, 1, 1]
)");
  std::ostringstream out;
  // The return value is the number of failed steps. A failed step doesn't end the run, which is
  // why all four reasons can be looked for in one report.
  EXPECT_EQ(runScenario(c.engine().engine(), steps, out), 4) << out.str();
  const std::string report = out.str();
  EXPECT_NE(report.find("6 passed, 4 failed"), std::string::npos) << report;
  EXPECT_NE(report.find("expected _MainTex.offset of material 0 of Eye to be [0.5,0.5]: it is "
                        "[0.25,0.5]"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Eye has no material 2"), std::string::npos) << report;
  EXPECT_NE(report.find("has no property _Nothing"), std::string::npos) << report;
  EXPECT_NE(report.find("no renderer on Lamp"), std::string::npos) << report;
}
