/*
 * Checks how scene and template files become objects: overrides, references between objects, event
 * bindings, cloning, background loading and errors. SetUp writes one template and two scenes into
 * a temporary content folder and starts an engine on it; some tests write more files later. Panel
 * is the registered component whose fields cover the kinds of values a file can hold. The tests
 * load a scene, find objects by path and compare their fields, or check that a failed load left
 * the previous scene in place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/EventBinding.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;
using eng::testing::TempDir;

namespace {

enum class Mode { Normal, HotSpots, Zoom };

class Panel : public Component {
 public:
  float duration = 1.0f;
  int count = 0;
  Mode mode = Mode::Normal;
  ObjectRef target;
  Ref<Panel> partner;
  std::vector<std::string> names;
  EventList onOpen;
  int opened = 0;
  // Holds the duration in tenths as Awake saw it, which shows whether fields were set by then: 5
  // for the overridden 0.5, but 10 if the default 1.0 were still there.
  int awakeSawDuration = -1;
  void Awake() override { awakeSawDuration = static_cast<int>(duration * 10); }
  void Open(int times) { opened += times; }
};

}  // namespace

// These strings are how the values are written in scene files; a string not listed, such as Fly in
// a test below, is an error.
ARBOOK_ENUM(Mode, {"Normal", Mode::Normal}, {"HotSpots", Mode::HotSpots}, {"Zoom", Mode::Zoom})
REGISTER_PROGRAM_COMPONENT(Panel, field("duration", &Panel::duration),
                           field("count", &Panel::count), field("mode", &Panel::mode),
                           field("target", &Panel::target), field("partner", &Panel::partner),
                           field("names", &Panel::names), field("onOpen", &Panel::onOpen),
                           handler("Open", &Panel::Open))

class SceneTest : public ::testing::Test {
 protected:
  void write(const std::string& rel, const std::string& text) {
    auto p = dir.path() / "content" / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  void SetUp() override {
    // References in a template start below its root, so they read @Panels/Diet without the name
    // View and still hold when an instance is renamed. The part after a colon names a component on
    // that object.
    write("Prefab/View.json", R"({
      "name": "View",
      "components": [{"class": "Panel", "fields": {"target": "@Panels/Diet", "partner": "@Panels/Diet:Panel"}}],
      "children": [{"name": "Panels", "children": [
        {"name": "Diet", "active": false, "components": [{"class": "Panel", "fields": {"duration": 0.3}}]}]}]
    })");
    // The instance is renamed to ExploreView and its override addresses Diet by the path below the
    // template's root. A binding is either an object with target, method and arguments, or one
    // string of path, class and method; the string form passes no arguments.
    write("scenes/Hornet.json", R"({"objects": [
      {"template": "Prefab/View", "name": "ExploreView",
       "overrides": {"Panels/Diet": {"active": true, "components": {"Panel": {"duration": 0.5, "mode": "Zoom"}}}}},
      {"name": "Button", "layer": 5, "position": [1, 2, 3],
       "components": [{"class": "Panel", "fields": {"names": ["a", "b"], "target": "@ExploreView/Panels",
          "onOpen": [{"target": "@ExploreView/Panels/Diet:Panel", "method": "Open", "args": [2]},
                     "@ExploreView:Panel.Open"]}}]}
    ]})");
    write("scenes/Empty.json", R"({"objects": [{"name": "Alone"}]})");
    f = std::make_unique<EngineFixture>(dir.path() / "content");
  }
  // Members are destroyed in reverse order, so the engine goes before the folder that it reads
  // from.
  TempDir dir;
  std::unique_ptr<EngineFixture> f;
};

TEST_F(SceneTest, TemplatesOverridesReferencesAndBindingsResolve) {
  ASSERT_TRUE(f->engine().loadSceneNow("Hornet"));
  EXPECT_EQ(f->engine().activeSceneName(), "Hornet");
  SceneObject& view = *f->engine().findPath("ExploreView");
  SceneObject& diet = *f->engine().findPath("ExploreView/Panels/Diet");
  Panel* viewPanel = view.getComponent<Panel>();
  Panel* dietPanel = diet.getComponent<Panel>();
  EXPECT_EQ(viewPanel->target, diet.ref()) << "template paths start below the template root";
  EXPECT_EQ(viewPanel->partner.get(), dietPanel);
  EXPECT_TRUE(diet.activeSelf());
  EXPECT_FLOAT_EQ(dietPanel->duration, 0.5f);
  EXPECT_EQ(dietPanel->awakeSawDuration, 5) << "fields are set before Awake";
  EXPECT_EQ(dietPanel->mode, Mode::Zoom);
  SceneObject& button = *f->engine().findPath("Button");
  Panel* b = button.getComponent<Panel>();
  EXPECT_EQ(button.layer(), 5);
  EXPECT_EQ(b->names, std::vector<std::string>({"a", "b"}));
  // The first binding calls Open(2) on Diet. The second passes no argument to a method that takes
  // one, which is logged.
  invokeAll(b->onOpen);
  EXPECT_EQ(dietPanel->opened, 2);
  EXPECT_TRUE(f->logged("takes 1 argument(s), 0 given"));
  // Reading a reference through the registry gives back the path text, in the form used in the
  // scene file.
  EXPECT_EQ(Registry::getField(*b, "target"), "@ExploreView/Panels");
}

TEST_F(SceneTest, InstancesAreNamedAfterTheTemplateWithClone) {
  auto source = Resources::load<Template>("Prefab/View");
  ASSERT_TRUE(source);
  ObjectRef a = f->engine().instantiate(*source);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "View(Clone)");
  // The suffix (Clone) has 7 characters, with no space before it.
  EXPECT_EQ(a->name().size() - std::string("View").size(), 7u);
  EXPECT_EQ(a->getComponent<Panel>()->target, a->findChild("Panels/Diet")->ref());
  // Copying a live object appends the suffix to its present name, so a copy of a copy carries it
  // twice.
  ObjectRef copy = f->engine().instantiate(a);
  EXPECT_EQ(copy->name(), "View(Clone)(Clone)");
  EXPECT_EQ(copy->getComponent<Panel>()->target, copy->findChild("Panels/Diet")->ref())
      << "references inside the copy point into the copy";
}

TEST_F(SceneTest, BadSceneFilesFailCleanlyNamingFileAndPlace) {
  // Each case names a scene, its text and a part of the message that must be logged. The three
  // large numbers fail at different points: 1e999 exceeds a double and is refused by the parser
  // with its position, 1e39 fits a double but not a float, and 1e30 fits a double but no 64-bit
  // integer.
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"Malformed", R"({"objects": [ {"name": "A",, } ]})", "malformed scene file"},
      {"UnknownClass", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
       "objects[0] \"A\".components[0]: unknown component class \"Nope\""},
      {"UnknownField",
       R"({"objects": [{"name": "A", "components": [{"class": "Panel", "fields": {"speed": 1}}]}]})",
       "unknown field \"speed\" of Panel"},
      {"BadReference",
       R"({"objects": [{"name": "A", "components": [{"class": "Panel", "fields": {"target": "@Nowhere"}}]}]})",
       "no object at \"@Nowhere\""},
      {"BadEnum",
       R"({"objects": [{"name": "A", "components": [{"class": "Panel", "fields": {"mode": "Fly"}}]}]})",
       "expected a member of enum Mode"},
      {"BadLayer", R"({"objects": [{"name": "A", "layer": 40}]})", "layer must be 0 to 31"},
      {"BadTemplate", R"({"objects": [{"template": "Prefab/Missing"}]})",
       "no template at \"Prefab/Missing\""},
      // Numbers the parser cannot hold, and numbers that do not fit where they go.
      {"HugeNumber", R"({"objects": [
         {"name": "A", "components": [{"class": "Panel", "fields": {"duration": 1e999}}]}]})",
       "the number 1e999 is out of range at line 2, column 81"},
      {"InfinitePosition", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
       "objects[0]: \"position\": the number 1e+39 does not fit a float"},
      {"HugeInteger",
       R"({"objects": [{"name": "A", "components": [{"class": "Panel", "fields": {"count": 1e30}}]}]})",
       "Panel.count: the number 1e+30 does not fit an integer"},
      // Nesting that would exhaust the stack: in a field, and in a template's override.
      {"DeepField", "", "nested more than 256 levels deep at line 1, column"},
      {"DeepTemplate", R"({"objects": [{"template": "Prefab/Deep"}]})",
       "Deep.json: nested more than 256 levels deep at line 1, column 301"},
  };
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Three objects enclose the brackets, which start at column 48. Bracket 254 therefore opens
  // level 257 and stands at column 301, the place the message has to give. Changing the text in
  // front of the brackets moves that column.
  write("Prefab/Deep.json", R"({"name": "D", "overrides": {"": {"components": )" + deep + "}}}");
  // A good scene with exactly one object has to be active first; the checks in the loop compare
  // with its name and its object count.
  ASSERT_TRUE(f->engine().loadSceneNow("Empty"));
  for (const Case& c : cases) {
    // The text for DeepField is too long for the table, so it is put together here.
    write(
        std::string("scenes/") + c.name + ".json",
        std::string(c.name) == "DeepField"
            ? R"({"objects": [{"name": "A", "components": [{"class": "Panel", "fields": {"names": )" +
                  deep + "}}]}]}"
            : std::string(c.text));
    // Without this, messages of an earlier case could satisfy the checks of this one.
    Log::clear();
    EXPECT_FALSE(f->engine().loadSceneNow(c.name)) << c.name;
    EXPECT_TRUE(f->logged(c.message))
        << c.name << ": " << (Log::lines().empty() ? "" : Log::lines()[0].text);
    // The scene's own file is named even when the fault lies in a template, as with DeepTemplate,
    // where Deep.json is reported as well.
    EXPECT_TRUE(f->logged(std::string(c.name) + ".json")) << c.name;
    EXPECT_EQ(f->engine().activeSceneName(), "Empty");
    EXPECT_EQ(f->engine().objectCount(), 1u) << c.name << ": nothing half-built stays behind";
  }
  // The path leads to a file that exists, so the refusal is due to the form of the name and not to
  // a missing scene.
  EXPECT_FALSE(f->engine().loadSceneNow("../scenes/Empty"));
  EXPECT_FALSE(f->engine().loadSceneNow("Missing"));
}

// Loaded in the background as the boot chain loads its scenes: the error is reported with its
// file and place, the app goes on and the previous scene stays.
TEST_F(SceneTest, ABadNumberInAnAsyncLoadKeepsThePreviousScene) {
  ASSERT_TRUE(f->engine().loadSceneNow("Empty"));
  write("scenes/Overflow.json", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})");
  auto op = f->engine().loadSceneAsync("Overflow");
  f->runFrames(3);
  // A failed load also counts as done, so callers have to look at succeeded to tell the two
  // outcomes apart.
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->succeeded);
  // Column 41 is the first character of the number.
  EXPECT_TRUE(f->logged("Overflow.json: the number 1e999 is out of range at line 1, column 41"));
  EXPECT_EQ(f->engine().activeSceneName(), "Empty");
}

TEST_F(SceneTest, AsyncLoadsCompleteOnALaterFrameAndPersistentObjectsSurvive) {
  ASSERT_TRUE(f->engine().loadSceneNow("Empty"));
  SceneObject& keeper = f->object("Keeper");
  // Marked before the next load begins; Alone has no such mark and goes with its scene.
  keeper.dontDestroyOnLoad();
  std::vector<std::string> loaded;
  f->engine().sceneLoaded.add([&](const std::string& name) { loaded.push_back(name); });
  auto op = f->engine().loadSceneAsync("Hornet");
  EXPECT_FALSE(op->isDone) << "not before the next frame";
  EXPECT_EQ(f->engine().activeSceneName(), "Empty");
  f->runFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->succeeded);
  // The handler has run once, with the new scene's name, by the time the operation reads as done.
  EXPECT_EQ(loaded, std::vector<std::string>({"Hornet"}));
  EXPECT_TRUE(f->engine().findPath("Keeper"));
  EXPECT_FALSE(f->engine().findPath("Alone"));
  // Unlike loadSceneNow, loadScene only records the request, so the code after it still sees the
  // old scene.
  f->engine().loadScene("Empty");
  EXPECT_EQ(f->engine().activeSceneName(), "Hornet") << "loadScene waits for the end of the frame";
  f->runFrames(1);
  EXPECT_EQ(f->engine().activeSceneName(), "Empty");
}
