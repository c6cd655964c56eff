/*
 * Checks the order in which the engine calls component hooks, and how activation, deferred
 * destruction, handles, failing hooks, named messages, delayed calls and lookups behave. Recorder
 * appends a line to the shared list `calls` from its hooks and handlers, and most tests drive
 * frames through the fixture and then compare that list. It is emptied before each Lifecycle test,
 * and several tests clear it again midway so that they see one stretch of frames alone. The last
 * test needs no engine: it raises an Event whose handler changes the subscriptions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Registry.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;
using ::testing::ElementsAre;

namespace {

// One list for all Recorder instances, so hooks of different objects would appear in their true
// order. It outlives a single test, which is why SetUp has to empty it.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
  void Ping() { calls.push_back(label + ".Ping"); }
  void Greet(std::string who, int times) {
    calls.push_back(label + ".Greet " + who + " " + std::to_string(times));
  }
};

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

}  // namespace

// The registered strings are the names that sendMessage and invoke are given in the tests below.
REGISTER_PROGRAM_COMPONENT(Recorder, field("label", &Recorder::label),
                           handler("Ping", &Recorder::Ping), handler("Greet", &Recorder::Greet))
REGISTER_PROGRAM_COMPONENT(Thrower)

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  EngineFixture f;
};

TEST_F(Lifecycle, HooksRunInTheDocumentedOrder) {
  f.setFrameSeconds(0.02);  // one physics step a frame
  Recorder& r = f.add<Recorder>("A");
  // Adding to an active object runs Awake and OnEnable at once, inside add; Start waits for the
  // first frame.
  EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable"));
  calls.clear();
  f.runFrames(1);
  EXPECT_THAT(calls, ElementsAre("r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));
  calls.clear();
  // Destruction is only queued here, so the object still gets one full round of updates in the
  // next frame before OnDisable and OnDestroy.
  f.engine().destroy(r.object());
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  f.runFrames(1);
  EXPECT_THAT(calls, ElementsAre("r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                 "r.OnDestroy"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  SceneObject& o = f.object("Sleeper");
  // The object must be inactive before the component is added, or Awake would run immediately.
  o.setActive(false);
  o.addComponent<Recorder>();
  f.runFrames(2);
  EXPECT_TRUE(calls.empty());
  o.setActive(true);
  EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable"));
  f.runFrames(1);
  // Entries 0 and 1 are the Awake and OnEnable checked above, as the list was not cleared, so
  // index 2 is the first call of the new frame.
  EXPECT_EQ(calls[2], "r.Start");
}

TEST_F(Lifecycle, DisablingComponentOrParentPairsEnableAndDisable) {
  SceneObject& parent = f.object("Parent");
  SceneObject& child = f.object("Child", &parent);
  Recorder& r = child.addComponent<Recorder>();
  f.runFrames(1);
  calls.clear();
  r.setEnabled(false);
  // Repeating the same state changes nothing, so no second OnDisable is recorded.
  r.setEnabled(false);
  // The component is already disabled, so switching the parent off adds no OnDisable; OnEnable
  // comes only once both the component and its parents are on again. Five calls thus leave one
  // pair of hooks.
  parent.setActive(false);
  r.setEnabled(true);  // still inactive through the parent
  parent.setActive(true);
  EXPECT_THAT(calls, ElementsAre("r.OnDisable", "r.OnEnable"));
  // The child's own flag was not touched by the parent's changes; activeInHierarchy is the one
  // that takes the parents into account.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(Lifecycle, HandlesOfDestroyedObjectsReadAsGone) {
  SceneObject& o = f.object("Doomed");
  Recorder& r = o.addComponent<Recorder>();
  ObjectRef handle = o.ref();
  Ref<Recorder> compHandle(r);
  f.engine().destroy(handle);
  EXPECT_TRUE(handle) << "still there until the end of the frame";
  f.runFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_EQ(handle.get(), nullptr);
  // A handle to a destroyed object gives null from get, but throws when used through the arrow.
  EXPECT_THROW(handle->name(), MissingReferenceError);
  // A new object reusing the slot is not reachable through the old handle.
  SceneObject& fresh = f.object("Fresh");
  EXPECT_NE(fresh.ref(), handle);
  EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, FailingHookIsLoggedAndTheFrameGoesOn) {
  f.add<Thrower>("Bad");
  f.add<Recorder>("Good");
  calls.clear();
  f.runFrames(2);
  // Two frames give two log entries, so a component that throws stays enabled and is called again
  // in the next frame.
  EXPECT_EQ(f.loggedCount("Thrower.Update: boom"), 2u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

TEST_F(Lifecycle, NamedMessagesReachHandlersAndReportMissingReceivers) {
  Recorder& r = f.add<Recorder>("Target");
  EXPECT_TRUE(r.sceneObject().sendMessage("Ping"));
  EXPECT_TRUE(r.sceneObject().sendMessage("Greet", Json::array({"Ant", 2})));
  EXPECT_FALSE(r.sceneObject().sendMessage("Nobody"));
  // Without the second argument a missing receiver shows in the return value alone; passing true
  // also logs it. This check has to come first, because the log keeps its lines.
  EXPECT_FALSE(f.logged("has no receiver"));
  EXPECT_FALSE(r.sceneObject().sendMessage("Nobody", true));
  EXPECT_TRUE(f.logged("SendMessage Nobody has no receiver!"));
  EXPECT_THAT(calls, ::testing::Contains("r.Greet Ant 2"));
  // An argument count that does not match the handler is reported in the log, not thrown.
  r.sceneObject().sendMessage("Greet", Json::array({"Ant"}));
  EXPECT_TRUE(f.logged("takes 2 argument(s), 1 given"));
}

TEST_F(Lifecycle, DelayedCallsRunOnceAndCanBeCancelled) {
  Recorder& r = f.add<Recorder>("Timer");
  f.runFrames(1);
  calls.clear();
  // One frame has run, so the clock stands at 1/60 s and the 30/60 s delay ends at 31/60 s. The 29
  // frames below reach 30/60 s, one short of it.
  r.invoke("Ping", 0.5f);
  r.invokeRepeating("Greet", 0.1f, 0.1f);  // a handler with arguments cannot be invoked
  r.cancelInvoke("Greet");
  EXPECT_TRUE(r.isInvoking("Ping"));
  f.runFrames(29);  // due at 31/60 s
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Ping"), 0);
  f.runFrames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Ping"), 1);
  EXPECT_FALSE(r.isInvoking("Ping"));
  r.invoke("Ping", 0.2f);
  // Without a name, cancelInvoke drops all pending calls of the component. The 0.5 s run passes
  // the 0.2 s delay, and the count stays at the one Ping from before.
  r.cancelInvoke();
  f.runSeconds(0.5);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Ping"), 1);
}

TEST_F(Lifecycle, LookupsByTagNameTypeAndPath) {
  SceneObject& root = f.object("Root");
  SceneObject& panel = f.object("Panel", &root);
  panel.setTag("Fader");
  Recorder& hidden = f.add<Recorder>("Hidden", &panel);
  hidden.sceneObject().setActive(false);
  EXPECT_EQ(f.engine().findWithTag("Fader"), panel.ref());
  EXPECT_EQ(f.engine().find("Panel"), panel.ref());
  EXPECT_EQ(f.engine().find("Root/Panel"), panel.ref());
  EXPECT_FALSE(f.engine().find("Hidden")) << "find sees active objects only";
  EXPECT_EQ(f.engine().findPath("Root/Panel/Hidden"), hidden.object());
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &hidden);
  // The search upwards begins at the object itself, so Hidden finds its own component.
  EXPECT_EQ(hidden.sceneObject().getComponentInParent<Recorder>(true), &hidden);
  EXPECT_EQ(findObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(findObjectOfType<Recorder>(true), &hidden);
}

TEST(EventTest, RemovalDuringRaiseIsSafe) {
  Event<int> e;
  std::vector<int> seen;
  // Declared before the first handler because that handler captures it by reference; the real id
  // is assigned further down, before the first raise.
  SubscriptionId second = 0;
  e.add([&](int v) {
    seen.push_back(v);
    e.remove(second);
    e.add([&](int w) { seen.push_back(w * 100); });
  });
  second = e.add([&](int v) { seen.push_back(-v); });
  // The first handler removes the second before its turn, so -1 is not seen, and the handler it
  // adds does not run within the same raise.
  e(1);
  EXPECT_EQ(seen, std::vector<int>({1}));
  // Now the handler added during the first raise runs and gives 200, while the one added during
  // this raise waits. Removing the same id again does no harm.
  e(2);
  EXPECT_EQ(seen, std::vector<int>({1, 2, 200}));
}
