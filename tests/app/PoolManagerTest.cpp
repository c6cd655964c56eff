// The object pool: which templates fill it, how objects are handed out and taken back, the hard
// limit, and objects that retire themselves after a while.
#include "app/shared/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shared/InactiveAfter.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// A template of one object carrying a pooled component.
eng::TemplateRef pooledTemplate(const std::string& name,
                                const std::string& component = "PoolObject",
                                const eng::Json& fields = eng::Json::object()) {
  // The position is deliberately not zero, so the tests that expect pooled objects at the pool's
  // origin prove that the pool moved them there.
  eng::Json description = {{"name", name},
                           {"position", {1, 2, 3}},
                           {"components", {{{"class", component}, {"fields", fields}}}}};
  eng::TemplateRef ref;
  ref.path = "Pool/" + name;
  // The template is put straight into the reference, so these tests need no template file.
  ref.value = std::make_shared<eng::Template>(name, description, "test");
  return ref;
}

class PoolTest : public ::testing::Test {
 protected:
  // Returns the pool filled in but not yet built, so a test can still set its limit or random
  // filling before calling InitPool().
  PoolManager& pool(int templates, int starting) {
    PoolManager& p = app.add<PoolManager>("Pool");
    for (int i = 0; i < templates; ++i) p.prefab.push_back(pooledTemplate("T" + std::to_string(i)));
    p.startingObjects = starting;
    return p;
  }
  static std::vector<std::string> names(const std::vector<PoolObject*>& objects) {
    std::vector<std::string> out;
    for (PoolObject* o : objects) out.push_back(o->sceneObject().name());
    return out;
  }
  eng::testing::EngineFixture app;
};

TEST_F(PoolTest, TemplatesFillThePoolInOrderThenByARunningIndexThatAdvancesFirst) {
  struct Case {
    int templates, starting;
    std::vector<std::string> expected;
  };
  // Each template is used once in order, then an index starting at 0 advances before each use and
  // wraps. With 2 templates and 5 objects that gives T0, T1 and then indices 1, 0, 1; with 3 and 7
  // it gives T0, T1, T2 and then 1, 2, 0, 1.
  const std::vector<Case> cases = {
      {2, 5, {"T0(Clone)", "T1(Clone)", "T1(Clone)", "T0(Clone)", "T1(Clone)"}},
      {3,
       7,
       {"T0(Clone)", "T1(Clone)", "T2(Clone)", "T1(Clone)", "T2(Clone)", "T0(Clone)", "T1(Clone)"}},
      {1, 3, {"T0(Clone)", "T0(Clone)", "T0(Clone)"}},
  };
  for (const Case& c : cases) {
    PoolManager& p = pool(c.templates, c.starting);
    p.InitPool();
    EXPECT_EQ(names(p.freeObjects()), c.expected) << c.templates << " templates";
    p.InitPool();  // once only
    EXPECT_EQ(p.freeObjects().size(), c.expected.size());
    // Each case builds its own pool, so the old one is removed and given a frame to go before the
    // next is made.
    eng::destroy(p.object());
    app.runFrames(1);
  }
}

TEST_F(PoolTest, FreeObjectsWaitInactiveUnderThePoolAtItsOrigin) {
  PoolManager& p = pool(2, 2);
  EXPECT_FALSE(p.CreateObj(0));  // not built yet
  p.InitPool();
  for (PoolObject* o : p.freeObjects()) {
    EXPECT_FALSE(o->sceneObject().activeSelf());
    EXPECT_EQ(o->transform().parent(), &p.transform());
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(0.0f));
  }
  // With two templates the valid indices are 0 and 1, so 2 is the first one past the end. Refused
  // calls add nothing: the count below is the two starting objects plus the one successful call.
  EXPECT_FALSE(p.CreateObj(2));
  EXPECT_FALSE(p.CreateObj(-1));
  EXPECT_TRUE(p.CreateObj(1));
  EXPECT_EQ(p.freeObjects().size(), 3u);
}

TEST_F(PoolTest, ObjectsAreHandedOutFromTheFrontAndComeBackAtTheEndWhenReleased) {
  PoolManager& p = pool(2, 2);
  EXPECT_EQ(p.GetObject(), nullptr);  // not built
  p.InitPool();
  PoolObject* first = p.GetObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sceneObject().name(), "T0(Clone)");
  EXPECT_TRUE(first->sceneObject().activeSelf());
  EXPECT_EQ(p.objectsInUse(), std::vector<PoolObject*>{first});

  // The object is moved away and detached as a user might do, so the release has to restore both
  // its parent and its local position.
  first->transform().setParent(nullptr);
  first->transform().setPosition({5, 5, 5});
  // The object is released through itself: the pool hooks into onRelease when handing it out, and
  // the hook is gone afterwards, so a later use starts without an old one.
  first->OnRelease();
  EXPECT_TRUE(p.objectsInUse().empty());
  EXPECT_EQ(names(p.freeObjects()), (std::vector<std::string>{"T1(Clone)", "T0(Clone)"}));
  EXPECT_EQ(first->transform().parent(), &p.transform());
  EXPECT_EQ(first->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(first->sceneObject().activeSelf());  // the pool does not deactivate it
  EXPECT_TRUE(first->onRelease.empty());

  // Not handed out (any more): refused, nothing changes.
  EXPECT_FALSE(p.ReleaseObject(first));
  PoolObject& stranger = app.add<PoolObject>("Stranger");
  EXPECT_FALSE(p.ReleaseObject(&stranger));
  // Still two: a second release that was accepted would list the same object twice, and two users
  // could then be given it.
  EXPECT_EQ(p.freeObjects().size(), 2u);
}

TEST_F(PoolTest, AnEmptyFreeListMakesAnObjectAndTheHardLimitDropsTheOldestInUse) {
  // Starting empty makes every GetObject() call create its object, so the order of creation is
  // also the order of age.
  PoolManager& p = pool(1, 0);
  p.hardLimit = true;
  p.InitPool();
  std::vector<PoolObject*> handed;
  for (int i = 0; i < 11; ++i) handed.push_back(p.GetObject());
  ASSERT_EQ(p.objectsInUse().size(), 11u);
  EXPECT_TRUE(p.freeObjects().empty());

  // The scene object is remembered separately, because the pool component pointer in the list is
  // no longer usable once the component is dropped.
  eng::ObjectRef oldest = handed.front()->object();
  PoolObject* twelfth = p.GetObject();
  ASSERT_NE(twelfth, nullptr);
  app.runFrames(1);
  // The oldest keeps its scene object but loses its pool component.
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->getComponent<PoolObject>(), nullptr);
  // The drop removes the front entry and the new object joins at the back, so the count stays at
  // 11.
  std::vector<PoolObject*> expected(handed.begin() + 1, handed.end());
  expected.push_back(twelfth);
  EXPECT_EQ(p.objectsInUse(), expected);
}

// A limit below zero is a slip in the scene data: reported once, and the pool still works,
// keeping one object in use at a time.
TEST_F(PoolTest, AHardLimitBelowZeroIsReportedAndNeverDropsFromAnEmptyTable) {
  PoolManager& p = pool(1, 0);
  p.hardLimit = true;
  p.maxObjectsHardLimits = -1;
  p.InitPool();
  EXPECT_EQ(app.loggedCount("PoolManager on Pool: maxObjectsHardLimits is -1, below zero"), 1u);
  // Nothing is in use yet, so there is no oldest object to drop even though the limit is already
  // exceeded. The second request then drops this one.
  PoolObject* first = p.GetObject();
  ASSERT_NE(first, nullptr);
  PoolObject* second = p.GetObject();
  ASSERT_NE(second, nullptr);
  app.runFrames(1);
  EXPECT_EQ(p.objectsInUse(), std::vector<PoolObject*>{second});
}

TEST_F(PoolTest, WithoutTheHardLimitNothingIsDropped) {
  PoolManager& p = pool(1, 0);
  p.InitPool();
  // Fifteen is beyond the eleven that the default limit allowed in the test above.
  for (int i = 0; i < 15; ++i) p.GetObject();
  app.runFrames(1);
  EXPECT_EQ(p.objectsInUse().size(), 15u);
}

TEST_F(PoolTest, APoolWithoutTemplatesHasNothingToHandOut) {
  PoolManager& p = pool(0, 3);
  p.InitPool();
  EXPECT_TRUE(p.freeObjects().empty());
  EXPECT_EQ(p.GetObject(), nullptr);
}

TEST_F(PoolTest, RandomFillUsesOnlyExistingTemplates) {
  // With even draws, the chance that sixty of them miss one of three templates is below one in a
  // billion, so comparing the whole set is reliable.
  PoolManager& p = pool(3, 60);
  p.randomInstantiation = true;
  p.InitPool();
  std::set<std::string> seen;
  for (const std::string& n : names(p.freeObjects())) seen.insert(n);
  EXPECT_EQ(seen, (std::set<std::string>{"T0(Clone)", "T1(Clone)", "T2(Clone)"}));
}

TEST_F(PoolTest, ClearPoolDestroysFreeObjectsAndThePoolComponentsOfThoseInUse) {
  PoolManager& p = pool(2, 3);
  p.InitPool();
  PoolObject* handed = p.GetObject();
  eng::ObjectRef handedObject = handed->object();
  std::vector<eng::ObjectRef> free;
  // References are collected before clearing, because the free list is empty afterwards. Three
  // starting objects less the one handed out leave two here.
  for (PoolObject* o : p.freeObjects()) free.push_back(o->object());
  p.ClearPool();
  app.runFrames(1);
  for (eng::ObjectRef o : free) EXPECT_FALSE(o);
  ASSERT_TRUE(handedObject);
  EXPECT_EQ(handedObject->getComponent<PoolObject>(), nullptr);
  EXPECT_TRUE(p.freeObjects().empty());
  EXPECT_TRUE(p.objectsInUse().empty());
}

TEST_F(PoolTest, AnInactiveAfterObjectReturnsToItsPoolAfterItsTimeAndSwitchesOff) {
  PoolManager& p = app.add<PoolManager>("Pool");
  p.prefab = {pooledTemplate("Spark", "InactiveAfter", {{"inactiveAfter", 0.5}})};
  p.startingObjects = 1;
  p.InitPool();
  PoolObject* spark = p.GetObject();
  // The object is due back 0.5 s after it is handed out, so it is still in use at 0.45 s and
  // returned at 0.55 s.
  app.runSeconds(0.45);
  EXPECT_EQ(p.objectsInUse().size(), 1u);
  EXPECT_TRUE(spark->sceneObject().activeSelf());
  app.runSeconds(0.1);
  EXPECT_TRUE(p.objectsInUse().empty());
  EXPECT_EQ(p.freeObjects(), std::vector<PoolObject*>{spark});
  // The switching off is done by this component; a plain pooled object stays active when it is
  // released.
  EXPECT_FALSE(spark->sceneObject().activeSelf());
}

TEST_F(PoolTest, InactiveAfterCancelsItsCallWhenDisabledAndCanDestroyItsObject) {
  eng::SceneObject& retiring = app.object("Retiring");
  // The object is inactive while its fields are set, so the countdown starts with the final values
  // when it is switched on.
  retiring.setActive(false);
  auto& after = retiring.addComponent<InactiveAfter>();
  after.inactiveAfter = 1;
  after.destroySceneObject = true;
  retiring.setActive(true);
  app.runSeconds(0.5);
  // The first countdown would end at 1.0 s. Switching off and on at 0.5 s starts a new one that
  // ends at 1.5 s, so the object must still exist at 1.4 s and be gone at 1.6 s.
  retiring.setActive(false);
  retiring.setActive(true);
  app.runSeconds(0.9);
  eng::ObjectRef object = retiring.ref();
  EXPECT_TRUE(object);  // the first call was cancelled, the second is not due yet
  app.runSeconds(0.2);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace arbook
