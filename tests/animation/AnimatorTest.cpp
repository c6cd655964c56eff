/*
 * Drives an Animator through controllers parsed from JSON and checks what it reports and moves:
 * states, transitions, events, parameters, culling, layers, blending and root motion. Most tests
 * share a fixture that puts an animator with kController on one object and steps the engine in
 * frames of 0.125 s. A parameter or state request changes the current state only when a frame
 * runs, so the tests set, run frames and then read. Setting a controller is different: its default
 * state can be read at once. Two tests outside the fixture load controllers by content name
 * through the Registry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/animation/Animator.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

// A character-like controller: a looping ground state with root motion and a footstep event, an
// attack sub-state machine entered through the named transition "TAttack", a damage state.
const char* kController = R"({
  "parameters": [
    {"name": "forward", "type": "Float"},
    {"name": "attack", "type": "Bool"},
    {"name": "hurt", "type": "Trigger"},
    {"name": "hits", "type": "Int"},
    {"name": "pace", "type": "Float", "default": 1}
  ],
  "clips": {
    "Walk": {"length": 1.0, "wrapMode": "Loop",
             "rootMotion": {"position": [0, 0, 2], "rotation": [0, 90, 0]},
             "events": [{"time": 0.5, "function": "OnStep", "argument": "left"}]},
    "Swing": {"length": 0.5},
    "Hit": {"length": 0.25},
    "Fall": {"length": 2.0}
  },
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Grounded",
    "states": [{"name": "Grounded", "clip": "Walk", "speedParameter": "pace"},
               {"name": "Damage", "clip": "Hit"},
               {"name": "Death", "clip": "Fall"}],
    "stateMachines": [{"name": "Attack", "defaultState": "AttackStart",
                       "states": [{"name": "AttackStart", "clip": "Swing"},
                                  {"name": "AttackEnd", "clip": "Swing"}]}],
    "transitions": [
      {"name": "TAttack", "from": "Grounded", "to": "Attack", "duration": 0.5,
       "conditions": [{"parameter": "attack", "mode": "If"}]},
      {"from": "AttackStart", "to": "Attack.AttackEnd", "hasExitTime": true, "exitTime": 1,
       "duration": 0},
      {"from": "AttackEnd", "to": "Grounded", "hasExitTime": true, "exitTime": 1, "duration": 0},
      {"name": "TStartDamage", "from": "Any", "to": "Damage", "duration": 0,
       "conditions": [{"parameter": "hurt", "mode": "If"}]},
      {"from": "Damage", "to": "Grounded", "hasExitTime": true, "duration": 0},
      {"from": "Grounded", "to": "Death", "duration": 0,
       "conditions": [{"parameter": "hits", "mode": "Greater", "threshold": 2}]}
    ]
  }]
})";

// Parses the text anew on each call, so a test that wraps or swaps the controller gets its own.
std::shared_ptr<AnimatorController> controller(const char* text = kController) {
  return AnimatorController::fromJson(Json::parse(text));
}

// Records what reaches a component on the animator's object: the argument of each OnStep event and
// the number of OnAnimatorMove calls. It overrides OnAnimatorMove without calling
// setRootMotionHandler, so it watches root motion but does not take it over, and the object still
// moves.
class StepListener : public Component {
 public:
  std::vector<std::string> steps;
  int moves = 0;
  void OnStep(std::string foot) { steps.push_back(foot); }
  void OnAnimatorMove() override { ++moves; }
};

// Moves its object by half the animator's root motion, as a body that takes root motion over.
class HalfStrideMover : public Component {
 public:
  // Registering as the handler is what keeps the animator from moving the object itself. The
  // object must already have its Animator when this runs.
  void Awake() override { getComponent<Animator>()->setRootMotionHandler(this); }
  void OnAnimatorMove() override {
    transform().setPosition(transform().position() +
                            getComponent<Animator>()->deltaPosition() * 0.5f);
  }
};

}  // namespace

// An animation event names its function as text, so OnStep has to be registered under that name
// for the event to reach the method. HalfStrideMover needs no such entry, because OnAnimatorMove
// is a virtual override.
REGISTER_PROGRAM_COMPONENT(StepListener, handler("OnStep", &StepListener::OnStep))
REGISTER_PROGRAM_COMPONENT(HalfStrideMover)

class AnimatorScene : public ::testing::Test {
 protected:
  AnimatorScene() {
    f.setFrameSeconds(0.125);  // exact in binary: times add up without rounding
    SceneObject& o = f.object("Creature");
    animator = &o.addComponent<Animator>();
    animator->setController(controller());
    listener = &o.addComponent<StepListener>();
  }
  // Expects the name of the state machine that directly holds the state, then the state: "Base
  // Layer.Grounded", but "Attack.AttackStart" without the layer in front. During a blend it still
  // answers for the source state.
  bool inState(const char* fullPath) { return animator->currentStateInfo(0).isName(fullPath); }

  EngineFixture f;
  // Both pointers are borrowed, since the components live on the scene object. A test that
  // destroys one must not use its pointer afterwards.
  Animator* animator = nullptr;
  StepListener* listener = nullptr;
};

TEST(AnimatorHash, NamesHashTheSameInEveryRun) {
  // The exact values are pinned, so a hash that merely kept names apart but gave other numbers
  // would fail.
  EXPECT_EQ(Animator::stringToHash("Base Layer.Grounded"), 1406001931);
  EXPECT_EQ(Animator::stringToHash("TAttack"), 1929839195);
  EXPECT_NE(Animator::stringToHash("Attack.AttackStart"),
            Animator::stringToHash("Attack.AttackEnd"));
}

TEST(AnimatorControllerFile, MalformedControllersAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each reason is a fragment of the expected message. The fourth case puts the mode If on a
  // Float. In the last one the bare "A" fits both Base Layer.A and M.A and is refused, while the
  // full path in "from" names a single state.
  const Case cases[] = {
      {R"({"layers": []})", "at least one layer"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})", "unknown clip \"Nope\""},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]}]})",
       "unknown state \"B\""},
      {R"({"parameters": [{"name": "p", "type": "Float"}], "layers": [{"states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "If"}]}]}]})",
       "does not suit parameter \"p\""},
      {R"({"layers": [{"states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "q"}]}]}]})",
       "unknown parameter \"q\""},
      {R"({"layers": [{"states": [{"name": "A"}], "stateMachines": [{"name": "M", "states": [{"name": "A"}]}],
          "transitions": [{"from": "Base Layer.A", "to": "A"}]}]})",
       "ambiguous"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AnimatorController::fromJson(Json::parse(c.json));
      // Reached only if parsing succeeded. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason));
    }
  }
}

TEST_F(AnimatorScene, StartsInTheDefaultStateWithFullPathNames) {
  // No frame has run yet: setting the controller is enough to put the layer in its default state.
  AnimatorStateInfo info = animator->currentStateInfo(0);
  EXPECT_TRUE(info.isName("Base Layer.Grounded"));
  EXPECT_EQ(info.shortNameHash, Animator::stringToHash("Grounded"));
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(animator->layerIndex("Base Layer"), 0);
  EXPECT_EQ(animator->layerCount(), 1);
}

TEST_F(AnimatorScene, NormalisedTimeCountsLoopsAndTheFractionWraps) {
  f.runSeconds(1.25);
  float t = animator->currentStateInfo(0).normalizedTime;
  EXPECT_FLOAT_EQ(t, 1.25f);
  EXPECT_FLOAT_EQ(t - std::floor(t), 0.25f);
  // Normalised time grows by seconds / clip length x state speed x animator speed. Here 0.5 s at
  // pace 2 adds 1 to 1.25; below, 1 s at 2 x 0.5 adds 1 to 2.25.
  animator->setFloat("pace", 2.0f);  // the state's speed parameter
  f.runSeconds(0.5);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 2.25f);
  animator->speed = 0.5f;
  f.runSeconds(1.0);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 3.25f);
}

TEST_F(AnimatorScene, AnimationEventFiresOncePerLoopWithItsArgument) {
  f.runSeconds(0.375);
  EXPECT_TRUE(listener->steps.empty());
  f.runSeconds(0.25);  // passes 0.5
  EXPECT_THAT(listener->steps, ::testing::ElementsAre("left"));
  f.runSeconds(2.5);  // to 3.0: passes 1.5 and 2.5
  EXPECT_EQ(listener->steps.size(), 3u);
  EXPECT_FALSE(f.logged("has no receiver"));
  // The clock then runs from 3.125 to 5.125 and passes 3.5 and 4.5, so two events find no
  // receiver, yet the warning is logged once.
  f.engine().destroy(listener);  // nobody handles the event any more
  f.runSeconds(2.0);
  EXPECT_EQ(f.loggedCount("Animation event \"OnStep\" of clip \"Walk\" has no receiver"), 1u);
}

TEST_F(AnimatorScene, NamedTransitionReportsItsNameWhileItRunsAndReachesTheTarget) {
  f.runFrames(1);
  animator->setBool("attack", true);
  // The transition's target "Attack" is a state machine, so it enters that machine's default
  // state, AttackStart. The blend stands at 0 when this frame ends, so three more frames bring it
  // to 0.375 / 0.5 = 0.75.
  f.runFrames(1);
  EXPECT_TRUE(animator->isInTransition(0));
  EXPECT_TRUE(inState("Base Layer.Grounded")) << "the source stays current while blending";
  EXPECT_TRUE(animator->transitionInfo(0).isName("TAttack"));
  EXPECT_EQ(animator->nextStateInfo(0).fullPathHash, Animator::stringToHash("Attack.AttackStart"));
  EXPECT_FLOAT_EQ(animator->transitionInfo(0).duration, 0.5f);  // half the source's length
  // Clearing the condition does not cancel a blend already under way. Left set, it could start
  // another attack once Grounded is current again.
  animator->setBool("attack", false);
  f.runFrames(3);
  EXPECT_TRUE(animator->isInTransition(0));
  EXPECT_FLOAT_EQ(animator->transitionInfo(0).normalizedTime, 0.75f);
  // This fourth frame after the start completes the 0.5 s blend. The target has been playing all
  // along, and 0.5 s is the whole Swing clip, so AttackStart arrives at normalised time 1 and
  // leaves through its exit time on the next frame.
  f.runFrames(1);
  EXPECT_FALSE(animator->isInTransition(0));
  EXPECT_TRUE(inState("Attack.AttackStart"));
  EXPECT_EQ(animator->transitionInfo(0).nameHash, 0);
  // The blend already played half of AttackStart; exit times chain through AttackEnd back home.
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 1.0f);
  f.runFrames(1);
  EXPECT_TRUE(inState("Attack.AttackEnd"));
  f.runFrames(4);
  EXPECT_TRUE(inState("Base Layer.Grounded"));
}

TEST_F(AnimatorScene, CrossFadeFromCodeBlendsOverTheSourceLengthFraction) {
  // The fade lasts 0.5 of the 1 s source clip, so 0.5 s. The frame that applies the request
  // already counts towards it, so it is over after 1 + 3 frames, one fewer than a transition
  // started by a condition.
  animator->crossFade("Base Layer.Death", 0.5f);
  EXPECT_TRUE(inState("Base Layer.Grounded")) << "requests apply at the next animation update";
  f.runFrames(1);
  ASSERT_TRUE(animator->isInTransition(0));
  AnimatorTransitionInfo blend = animator->transitionInfo(0);
  // A fade from code has no transition name, so nameHash is 0 just as when nothing blends. Use
  // isInTransition to tell the two apart, and fullPathHash for the target.
  EXPECT_EQ(blend.nameHash, 0);
  EXPECT_EQ(blend.fullPathHash, Animator::stringToHash("Base Layer.Death"));
  f.runFrames(3);
  EXPECT_TRUE(inState("Base Layer.Death"));
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.25f);  // 0.5 s of a 2 s clip
}

TEST_F(AnimatorScene, PlayJumpsAtOnceAndTriggersAreUsedUp) {
  // The offset 0.5 is a fraction of the clip, and the frame that applies the jump also plays on:
  // 0.5 + 0.125 / 2 = 0.5625.
  animator->play("Death", 0, 0.5f);
  f.runFrames(1);
  EXPECT_TRUE(inState("Base Layer.Death"));
  EXPECT_FALSE(animator->isInTransition(0));
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.5625f);

  // The transition to Damage starts from "Any", so it fires even out of Death, which has no
  // transition of its own.
  animator->setTrigger("hurt");
  f.runFrames(1);
  EXPECT_TRUE(inState("Base Layer.Damage"));
  EXPECT_FALSE(animator->getBool("hurt")) << "the transition took the trigger";
  // Two frames play the 0.25 s Hit clip to its end. A trigger that stayed set would lead from Any
  // into Damage again.
  f.runFrames(2);
  EXPECT_TRUE(inState("Base Layer.Grounded")) << "back at Damage's exit time, not hurt again";
}

TEST_F(AnimatorScene, IntegerConditionsAndDampedFloats) {
  // The condition is strictly Greater than 2, so 2 itself must stay in Grounded and 3 leads to
  // Death.
  animator->setInteger("hits", 2);
  f.runFrames(1);
  EXPECT_TRUE(inState("Base Layer.Grounded"));
  animator->setInteger("hits", 3);
  f.runFrames(1);
  EXPECT_TRUE(inState("Base Layer.Death"));

  float previous = 0;
  for (int i = 0; i < 30; ++i) {
    // The damped form takes the target, the damping time and the time step, and moves the value
    // part of the way on each call without a frame being run. It has to approach 1 without falling
    // back or overshooting; 30 steps of 1/60 s make 0.5 s.
    animator->setFloat("forward", 1.0f, 0.1f, 1.0f / 60);
    float now = animator->getFloat("forward");
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 1.0f);
    previous = now;
  }
  EXPECT_GT(previous, 0.95f) << "half a second is five damping times";
  // Without damping arguments the value is set at once, even right after damped calls.
  animator->setFloat("forward", 0.25f);
  EXPECT_EQ(animator->getFloat("forward"), 0.25f);
}

TEST_F(AnimatorScene, UnknownNamesAreWarnedOnceAndIgnored) {
  // Asking twice for the same unknown name logs one warning. The unknown state leaves the current
  // one running, and an unknown bool reads as false.
  animator->setBool("missing", true);
  animator->setBool("missing", true);
  animator->play("Base Layer.Nowhere");
  f.runFrames(1);
  EXPECT_EQ(f.loggedCount("does not exist"), 1u);
  EXPECT_EQ(f.loggedCount("could not be found"), 1u);
  EXPECT_TRUE(inState("Base Layer.Grounded"));
  EXPECT_FALSE(animator->getBool("missing"));
}

TEST_F(AnimatorScene, RootMotionMovesTheObjectByTheAuthoredDisplacement) {
  animator->applyRootMotion = true;
  Transform& t = animator->transform();
  t.setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
  // Each of the four frames moves 0.25 and turns 11.25 degrees. The path therefore bends and its
  // ends lie about 0.976 apart instead of 1, which the 0.05 tolerance allows for. The turn adds up
  // plainly: 90 + 4 x 11.25 = 135.
  f.runSeconds(0.5);
  // Half a cycle: 1 unit along its forward, and a quarter turn's half.
  EXPECT_NEAR(glm::length(t.position()), 1.0f, 0.05f);
  EXPECT_NEAR(glm::degrees(glm::angle(t.rotation())), 135.0f, 0.01f);
  EXPECT_EQ(listener->moves, 4) << "the callback runs after every update";
  f.runSeconds(0.5);
  EXPECT_NEAR(glm::degrees(glm::angle(t.rotation())), 180.0f, 0.01f);
}

TEST_F(AnimatorScene, RootMotionWithoutTurningIsExactAndOffWithoutApply) {
  auto straight = AnimatorController::fromJson(Json::parse(R"({
    "clips": {"Walk": {"length": 1, "loop": true, "rootMotion": {"position": [0, 0, 2]}}},
    "layers": [{"states": [{"name": "Walk", "clip": "Walk"}]}]})"));
  animator->setController(straight);
  Transform& t = animator->transform();
  f.runSeconds(1.0);
  EXPECT_EQ(t.position(), glm::vec3(0)) << "applyRootMotion is off";
  EXPECT_EQ(animator->deltaPosition(), glm::vec3(0));
  // The second played with root motion off is dropped, not saved up: the next 1.5 s at 2 units per
  // second give 3, not 5. That run goes from 1 to 2.5 cycles, so it also shows that a loop's
  // restart does not pull the object back.
  animator->applyRootMotion = true;
  f.runSeconds(1.5);
  EXPECT_NEAR(t.position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(t.position().x, 0.0f, 1e-6f);
}

TEST_F(AnimatorScene, AComponentCanTakeRootMotionOver) {
  auto straight = AnimatorController::fromJson(Json::parse(R"({
    "clips": {"Walk": {"length": 1, "loop": true, "rootMotion": {"position": [0, 0, 2]}}},
    "layers": [{"states": [{"name": "Walk", "clip": "Walk"}]}]})"));
  animator->setController(straight);
  animator->applyRootMotion = true;
  // The clip moves 2 units in the second and the handler applies half of that. If the animator
  // still applied its own motion as well, z would be 3.
  animator->sceneObject().addComponent<HalfStrideMover>();
  f.runSeconds(1.0);
  EXPECT_NEAR(animator->transform().position().z, 1.0f, 1e-5f);
}

TEST_F(AnimatorScene, SwappingControllersRestartsStatesAndKeepsSharedParameters) {
  animator->setFloat("forward", 0.7f);
  animator->setBool("attack", true);
  f.runSeconds(1.0);
  auto other = AnimatorController::fromJson(Json::parse(R"({
    "parameters": [{"name": "forward", "type": "Float"}, {"name": "attack", "type": "Int"}],
    "layers": [{"name": "Fly", "states": [{"name": "Hover"}]}]})"));
  // A parameter keeps its value when both name and type match: forward stays 0.7, while attack
  // turns from Bool to Int and reads 0. The state's clock starts again at 0 without a frame being
  // run.
  animator->setController(other);
  EXPECT_TRUE(inState("Fly.Hover"));
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(animator->getFloat("forward"), 0.7f);
  EXPECT_EQ(animator->getInteger("attack"), 0) << "another type starts from its default";
}

TEST_F(AnimatorScene, OverrideControllersPlayTheirOwnClipsInTheBaseStates) {
  auto base = controller();
  auto over = std::make_shared<AnimatorOverrideController>(base);
  AnimationClip quick =
      AnimationClip::fromJson(Json::parse(R"({"length": 0.5, "wrapMode": "Loop"})"), "Walk");
  // The clip is replaced by its name, "Walk", while the state keeps the base's name, Grounded. The
  // new length is 0.5 s, so 0.25 s is half a cycle.
  over->setOverride("Walk", quick);
  animator->setController(over);
  EXPECT_TRUE(inState("Base Layer.Grounded"));
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).length, 0.5f);
  f.runSeconds(0.25);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.5f);
  EXPECT_TRUE(listener->steps.empty()) << "the replacement carries no events";
}

TEST_F(AnimatorScene, CullCompletelyStopsWhileNoCameraDrawsTheObject) {
  // With no camera the clock stands still, and it starts once a camera draws the object. The mask
  // set further down keeps every layer except the animator's own, so the clock halts again at 0.5
  // and does not go back to 0.
  animator->cullingMode = AnimatorCullingMode::CullCompletely;
  f.runSeconds(0.5);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.0f);
  Camera& camera = f.object("Eye").addComponent<Camera>();
  f.runSeconds(0.5);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.5f);
  camera.cullingMask = ~layerBit(animator->sceneObject().layer());
  f.runSeconds(0.5);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.5f);
}

TEST(AnimatorResources, ControllersLoadFromContentAndOverridesNameTheirBase) {
  // Declared before the fixture and so destroyed after it: the folder object outlives the engine
  // that reads from it.
  eng::testing::TempDir content;
  std::filesystem::create_directories(content.path() / "Animators");
  {
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the engine is created.
    std::ofstream(content.path() / "Animators/Bug.json") << kController;
    std::ofstream(content.path() / "Animators/FastBug.json")
        << R"({"base": "Animators/Bug", "overrides": {"Walk": {"length": 0.25, "loop": true}}})";
    // Names itself as its base, the shortest possible loop.
    std::ofstream(content.path() / "Animators/Broken.json") << R"({"base": "Animators/Broken"})";
  }
  EngineFixture f(content.path());
  Animator& a = f.object("Bug").addComponent<Animator>();
  GlobalRefContext refs;
  // The field takes a content name without the ".json" ending and gives the same name back when
  // read. FastBug gets its states from Bug and puts a 0.25 s clip in place of the 1 s Walk.
  Registry::setField(a, "controller", "Animators/FastBug", refs);
  EXPECT_FLOAT_EQ(a.currentStateInfo(0).length, 0.25f);
  EXPECT_EQ(Registry::getField(a, "controller"), "Animators/FastBug");
  EXPECT_THROW(Registry::setField(a, "controller", "Animators/Broken", refs), FieldError);
  EXPECT_TRUE(f.logged("its bases form a loop"));
  EXPECT_THROW(Registry::setField(a, "controller", "Animators/Missing", refs), FieldError);
}

TEST_F(AnimatorScene, BlendStatesMixTheirClipsByTheParameter) {
  auto blended = AnimatorController::fromJson(Json::parse(R"({
    "parameters": [{"name": "forward", "type": "Float"}],
    "clips": {"Idle": {"length": 2, "loop": true},
              "Walk": {"length": 1, "loop": true, "rootMotion": {"position": [0, 0, 2]}}},
    "layers": [{"states": [{"name": "Grounded", "blend": {"parameter": "forward", "motions": [
      {"clip": "Walk", "threshold": 1}, {"clip": "Idle", "threshold": 0}]}}]}]})"));
  animator->setController(blended);
  animator->applyRootMotion = true;
  Transform& t = animator->transform();
  struct Case {
    float forward;
    float length;
    float distancePerSecond;
  };
  // Blended clips keep in step: half walking plays the walk at 1 / 1.5 of its pace, weighed 0.5.
  for (Case c : {Case{0, 2, 0}, Case{0.5f, 1.5f, 2.0f / 3}, Case{1, 1, 2}, Case{3, 1, 2}}) {
    SCOPED_TRACE(c.forward);
    // At 0.5 both clips weigh half: the length is (1 + 2) / 2 = 1.5 s and the distance 2 x 0.5 /
    // 1.5 = 0.667 per second. A value past the last threshold is held there, so 3 acts like 1. The
    // motions are listed with the higher threshold first, so their order must not matter.
    animator->setFloat("forward", c.forward);
    // Back to the origin, so that each case measures the distance of its own second.
    t.setPosition(glm::vec3(0));
    f.runSeconds(1.0);
    EXPECT_FLOAT_EQ(animator->currentStateInfo(0).length, c.length);
    EXPECT_NEAR(t.position().z, c.distancePerSecond, 1e-4f);
  }
}

TEST(BattleCharacterController, HasEveryStateTheBodyWatchesAndRunsTheAttackCycle) {
  EngineFixture f;
  f.setFrameSeconds(0.05);
  Animator& a = f.object("TRex").addComponent<Animator>();
  GlobalRefContext refs;
  Registry::setField(a, "controller", "Animators/BattleCharacter", refs);
  for (const char* state :
       {"Base Layer.Grounded", "Base Layer.Damage", "Attack.AttackStart", "Attack.AttackEnd",
        "Attack.AttackThreat", "Base Layer.Block", "Defend.DefendStart", "Defend.DefendEnd",
        "Defend.DefendWait", "Base Layer.Death", "Base Layer.Winning", "Base Layer.BeginFly",
        "Base Layer.EndFly"})
    EXPECT_TRUE(a.hasState(0, Animator::stringToHash(state))) << state;

  a.setBool("attack", true);
  f.runFrames(1);
  EXPECT_TRUE(a.transitionInfo(0).isName("TAttack"));
  // Cleared after one frame so that the cycle runs once and ends in Grounded.
  a.setBool("attack", false);
  std::vector<std::string> seen;
  // The 60 frames of 0.05 s give the cycle 3 s. A state is noted only when it differs from the
  // last one noted, so the list holds the order of visits, not the time spent. Grounded comes
  // first because the source stays current during the blend. States other than these four would go
  // unnoticed.
  for (int i = 0; i < 60; ++i) {
    f.runFrames(1);
    for (const char* s :
         {"Attack.AttackStart", "Attack.AttackThreat", "Attack.AttackEnd", "Base Layer.Grounded"})
      if (a.currentStateInfo(0).isName(s) && (seen.empty() || seen.back() != s)) seen.push_back(s);
  }
  EXPECT_THAT(seen, ::testing::ElementsAre("Base Layer.Grounded", "Attack.AttackStart",
                                           "Attack.AttackThreat", "Attack.AttackEnd",
                                           "Base Layer.Grounded"));
}

TEST_F(AnimatorScene, LayersRunTheirOwnStatesAndPlayFindsTheLayerOfAState) {
  auto layered = AnimatorController::fromJson(Json::parse(R"({
    "clips": {"Walk": {"length": 1, "loop": true}, "Wave": {"length": 0.5, "loop": true}},
    "layers": [{"states": [{"name": "Walk", "clip": "Walk"}]},
               {"name": "Arms", "weight": 0.25, "states": [{"name": "Rest"}, {"name": "Wave", "clip": "Wave"}]}]})"));
  animator->setController(layered);
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->layerIndex("Arms"), 1);
  EXPECT_EQ(animator->layerName(1), "Arms");
  EXPECT_FLOAT_EQ(animator->layerWeight(1), 0.25f);
  // No layer is given, so the state is looked up by name and found in Arms, while layer 0 stays in
  // Walk. Each layer keeps its own clock: 0.5 s is half of Walk but one whole Wave.
  animator->play("Wave");
  f.runSeconds(0.5);
  EXPECT_TRUE(animator->currentStateInfo(0).isName("Base Layer.Walk"));
  EXPECT_TRUE(animator->currentStateInfo(1).isName("Arms.Wave"));
  EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(animator->currentStateInfo(1).normalizedTime, 1.0f);
  // A weight above 1 is held at 1.
  animator->setLayerWeight(1, 2);
  EXPECT_FLOAT_EQ(animator->layerWeight(1), 1.0f);
}

TEST_F(AnimatorScene, RootMotionDrivesARigidBodyThroughItsVelocity) {
  auto straight = AnimatorController::fromJson(Json::parse(R"({
    "clips": {"Walk": {"length": 1, "loop": true, "rootMotion": {"position": [0, 0, 2]}}},
    "layers": [{"states": [{"name": "Walk", "clip": "Walk"}]}]})"));
  animator->setController(straight);
  animator->applyRootMotion = true;
  // With a Rigidbody on the object, root motion becomes velocity: 2 units per 1 s cycle. Physics
  // then moves the body, so 2 s give 4 units, give or take one frame's 2 x 0.125 = 0.25, which the
  // tolerance of 0.3 covers.
  Rigidbody& rb = animator->sceneObject().addComponent<Rigidbody>();
  rb.useGravity = false;
  f.runSeconds(2.0);
  EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-4f);
  EXPECT_NEAR(animator->transform().position().z, 4.0f, 0.3f);  // the physics step lags a frame
}
