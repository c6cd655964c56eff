// The singleton base: the instance found, registered or made on demand (on a bare object or from
// an object template), duplicates that remove themselves, persistence, and class-level state
// that belongs to one engine run.
#include <gtest/gtest.h>

#include <fstream>

#include "app/shared/OrbSingleton.h"
#include "platform/engine/Registry.h"
#include "tests/support/EngineFixture.h"

namespace arbook {

// Drives OrbSingleton through three subclasses that differ in how an instance can be made: on a
// bare object, from an object template, or from a template that does not exist. Instance() returns
// the registered instance or tries to make one. Once the instance is destroyed it makes no
// replacement, until a newly added component takes its place. This state belongs to the engine
// run, so each test creates its fixture before it touches a singleton.
class PlainSingleton : public OrbSingleton<PlainSingleton> {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

class MadeSingleton : public OrbSingleton<MadeSingleton> {
 public:
  static constexpr PrefabAttribute prefabAttribute{"Singletons/Made"};
  int value = 0;
};

class MissingSingleton : public OrbSingleton<MissingSingleton> {
 public:
  static constexpr PrefabAttribute prefabAttribute{};  // at its class name: there is none
};

REGISTER_PROGRAM_COMPONENT(PlainSingleton, field("IsPersistent", &PlainSingleton::IsPersistent));
// The template refers to the class and its field by these names, so both must be registered for
// the stored value to reach the component.
REGISTER_PROGRAM_COMPONENT(MadeSingleton, field("value", &MadeSingleton::value));
REGISTER_PROGRAM_COMPONENT(MissingSingleton);

namespace {

using eng::testing::EngineFixture;
using eng::testing::TempDir;

// The files are written on construction, so a test creates this before the fixture that reads the
// folder.
struct Content {
  Content() {
    write(
        "Singletons/Made.json",
        R"({"name": "Made", "components": [{"class": "MadeSingleton", "fields": {"value": 7}}]})");
    write("scenes/Next.json", R"({"objects": []})");
  }
  void write(const std::string& path, const std::string& text) {
    std::filesystem::path file = dir.path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  TempDir dir;
};

TEST(OrbSingleton, WithoutATemplateItIsMadeOnABareObjectOnce) {
  EngineFixture f;
  PlainSingleton* made = PlainSingleton::Instance();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->sceneObject().name(), "Temp PlainSingleton");
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(PlainSingleton::Instance(), made);
  EXPECT_EQ(made->inits, 1);
}

TEST(OrbSingleton, TheFirstStaysAndALaterOneRemovesItself) {
  EngineFixture f;
  PlainSingleton& first = f.add<PlainSingleton>("First");
  EXPECT_EQ(first.inits, 1);
  PlainSingleton& second = f.add<PlainSingleton>("Second");
  // A duplicate is never initialised; it stays in the scene until the next frame removes it.
  EXPECT_EQ(second.inits, 0);
  EXPECT_EQ(PlainSingleton::Instance(), &first);
  f.runFrames(1);
  EXPECT_FALSE(f.engine().find("Second"));
  EXPECT_EQ(PlainSingleton::Instance(), &first);
}

TEST(OrbSingleton, AfterTheInstanceIsDestroyedNoneIsMadeUntilANewOneAppears) {
  EngineFixture f;
  PlainSingleton& first = f.add<PlainSingleton>("First");
  EXPECT_FALSE(PlainSingleton::IsDestroying());
  // Destruction takes effect with the next frame, so the flag is checked only after one has run.
  eng::destroy(first.object());
  f.runFrames(1);
  EXPECT_TRUE(PlainSingleton::IsDestroying());
  EXPECT_EQ(PlainSingleton::Instance(), nullptr);
  PlainSingleton& next = f.add<PlainSingleton>("Next");
  EXPECT_FALSE(PlainSingleton::IsDestroying());
  EXPECT_EQ(PlainSingleton::Instance(), &next);
}

TEST(OrbSingleton, APersistentInstanceSurvivesSceneLoads) {
  Content content;
  EngineFixture f(content.dir.path());
  eng::SceneObject& holder = f.object("Keeper");
  // The object is inactive while the flag is set, so the component already knows it is persistent
  // when activation brings it to life.
  holder.setActive(false);
  PlainSingleton& keeper = holder.addComponent<PlainSingleton>();
  keeper.IsPersistent = true;
  holder.setActive(true);
  ASSERT_TRUE(f.engine().loadSceneNow("Next"));
  EXPECT_EQ(PlainSingleton::Instance(), &keeper);
}

TEST(OrbSingleton, WithAPrefabAttributeItIsMadeFromTheTemplate) {
  Content content;
  EngineFixture f(content.dir.path());
  MadeSingleton* made = MadeSingleton::Instance();
  ASSERT_TRUE(made);
  // The class default is 0, so 7 can only have come from the template.
  EXPECT_EQ(made->value, 7);
  EXPECT_EQ(made->sceneObject().name(), "Made(Clone)");
}

TEST(OrbSingleton, AMissingTemplateIsReportedAndGivesNone) {
  EngineFixture f;
  EXPECT_EQ(MissingSingleton::Instance(), nullptr);
  EXPECT_TRUE(f.logged(
      "could not instantiate prefab even though prefab attribute was set: no object template at "
      "\"MissingSingleton\"\n"));
  EXPECT_TRUE(f.logged("Problem during the creation of MissingSingleton"));
}

TEST(OrbSingleton, ClassLevelStateBelongsToOneEngineRun) {
  {
    EngineFixture f;
    f.add<PlainSingleton>("First");
    // Class data is kept per type: the int and the string are separate slots, and writing one
    // leaves the other alone.
    PlainSingleton::ClassData<int>() = 5;
    PlainSingleton::ClassData<std::string>() = "kept apart";
    EXPECT_EQ(PlainSingleton::ClassData<int>(), 5);
    eng::destroy(PlainSingleton::Instance()->object());
    f.runFrames(1);
    ASSERT_TRUE(PlainSingleton::IsDestroying());
  }
  // The first fixture has ended with its scope, so the destroyed flag and the stored 5 must be
  // gone.
  EngineFixture next;
  EXPECT_FALSE(PlainSingleton::IsDestroying());
  EXPECT_EQ(PlainSingleton::ClassData<int>(), 0);
  EXPECT_TRUE(PlainSingleton::Instance());
}

}  // namespace
}  // namespace arbook
