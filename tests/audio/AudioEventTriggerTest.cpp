// Audio event triggers: sounds on start, enable, contacts and trigger volumes, with the layer
// filter, the hit-power threshold, caps and the rest between sounds; and the flat butterfly's cues.
#include <gtest/gtest.h>

#include "audio/AudioEventTrigger.h"
#include "audio/ButteflyFlatSounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/audio/AudioFixture.h"

namespace arbook {
namespace {

using testing::AudioFixture;

// This is a layer index, as setLayer takes it. The trigger's reactionLayer is a bit mask, hence
// the shift: layer 8 is bit 1 << 8 = 256.
constexpr int kReactLayer = 8;

// Compares each axis on its own, so a failure names the component that is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Most tests call the trigger's handlers directly with a made-up contact or the ball's collider,
// so they need no simulated collision. Each test switches on the event flags it needs, while the
// clip names are filled in here for the contact and volume events.
class Triggers : public ::testing::Test {
 protected:
  Triggers() {
    // At ten seconds the clip outlasts the time simulated in each of these tests, so a sound once
    // started stays in the count of sounding().
    a.addClip("Bump", 10.0);
    eng::SceneObject& rock = a.fixture().object("Rock");
    rock.transform().setPosition({0, 0, 7});
    trigger = &rock.addComponent<AudioEventTrigger>();
    trigger->reactionLayer = 1u << kReactLayer;
    trigger->collisionEnterEvent.clipName = "Bump";
    trigger->collisionExitEvent.clipName = "Bump";
    trigger->triggerEnterEvent.clipName = "Bump";
    trigger->triggerExitEvent.clipName = "Bump";
    ball = &a.fixture().object("Ball");
    ball->setLayer(kReactLayer);
    ball->transform().setPosition({2, 0, 0});
    ballBody = &ball->addComponent<eng::Rigidbody>();
    // Being kinematic, the ball does not fall when frames run, and the follow test can expect it
    // at (2, 0, 0).
    ballBody->isKinematic = true;
    ballCollider = &ball->addComponent<eng::SphereCollider>();
  }

  // A contact of the ball with the rock: first point, its normal, and the relative velocity.
  eng::Collision contact(glm::vec3 relativeVelocity, glm::vec3 point = {1, 0, 0}) const {
    eng::Collision c;
    c.sceneObject = ball->ref();
    c.collider = eng::Ref<eng::Collider>(ballCollider);
    c.rigidbody = eng::Ref<eng::Rigidbody>(ballBody);
    c.relativeVelocity = relativeVelocity;
    eng::ContactPoint p;
    p.point = point;
    // With the normal straight up, only the y part of the relative velocity counts toward the hit
    // power.
    p.normal = {0, 1, 0};
    c.contacts.push_back(p);
    return c;
  }

  // Counts the pool objects in use. A sound leaves the count when its object is released.
  std::size_t sounding() { return a.logic().usedObjects().size(); }

  // The engine behind this member owns the objects the raw pointers below refer to, so they are
  // valid for as long as it lives.
  AudioFixture a;
  AudioEventTrigger* trigger = nullptr;
  eng::SceneObject* ball = nullptr;
  eng::Rigidbody* ballBody = nullptr;
  eng::SphereCollider* ballCollider = nullptr;
};

// The sideways speed of 3 adds nothing. 0.5 x 2 = 1 equals the limit and is silent, while 0.51 x 2
// = 1.02 sounds, with the sign of the velocity ignored.
TEST_F(Triggers, AContactMustBeStrongerThanTheLimit) {
  trigger->onCollisionEnter = true;
  ballBody->mass = 2;
  trigger->hitPowerTriggerLimit = 1;
  trigger->OnCollisionEnter(contact({3, 0.5f, 0}));  // |dot| x mass = 0.5 x 2: exactly the limit
  EXPECT_EQ(sounding(), 0u);
  trigger->OnCollisionEnter(contact({3, -0.51f, 0}));
  EXPECT_EQ(sounding(), 1u);
}

// The ball's mass of 100 is a decoy: using it would give 2 x 100 = 200 and sound on the first
// call. With its own body the trigger gets 2 x 0.6 = 1.2, which is enough for the limit left at
// its default.
TEST_F(Triggers, OnExitTheHitPowerUsesTheOwnBody) {
  trigger->onCollisionExit = true;
  ballBody->mass = 100;
  trigger->OnCollisionExit(contact({0, 2, 0}));  // no body of its own: no power
  EXPECT_EQ(sounding(), 0u);
  trigger->sceneObject().addComponent<eng::Rigidbody>().mass = 0.6f;
  trigger->OnCollisionExit(contact({0, 2, 0}));
  EXPECT_EQ(sounding(), 1u);
}

// No frame runs between the refused calls and the last one, so a refused event must not start a
// rest, or the final sound would be silent as well.
TEST_F(Triggers, ObjectsOutsideTheReactionLayersNeverSound) {
  trigger->onCollisionEnter = trigger->onTriggerEnter = trigger->onTriggerExit = true;
  ball->setLayer(3);
  trigger->OnCollisionEnter(contact({0, 50, 0}));
  trigger->OnTriggerEnter(*ballCollider);
  trigger->OnTriggerExit(*ballCollider);
  EXPECT_EQ(sounding(), 0u);
  ball->setLayer(kReactLayer);
  trigger->OnTriggerExit(*ballCollider);
  EXPECT_EQ(sounding(), 1u);
}

// The call refused after 1 s must not extend the rest. Started at 0, it is over by 2.5 s, whereas
// a restart at 1 s would last until 3 s. The first sound is still playing then, so the count
// reaches 2.
TEST_F(Triggers, RestsBetweenSounds) {
  trigger->onCollisionEnter = true;
  trigger->waitBeforePlayAgain = 2;
  trigger->OnCollisionEnter(contact({0, 5, 0}));
  EXPECT_EQ(sounding(), 1u);
  EXPECT_FALSE(trigger->ableToPlay);
  a.seconds(1);
  trigger->OnCollisionEnter(contact({0, 5, 0}));
  EXPECT_EQ(sounding(), 1u);
  a.seconds(1.5);
  EXPECT_TRUE(trigger->ableToPlay);
  trigger->OnCollisionEnter(contact({0, 5, 0}));
  EXPECT_EQ(sounding(), 2u);
}

TEST_F(Triggers, ACappedContactSoundIsSilentWhileItsSoundPlaysAndFollowsTheOther) {
  trigger->onCollisionEnter = true;
  trigger->collisionEnterEvent.maxCapped = 1;
  trigger->OnCollisionEnter(contact({0, 5, 0}));
  ASSERT_EQ(sounding(), 1u);
  AudioObj& obj = *a.logic().usedObjects().front();
  EXPECT_TRUE(obj.follow);
  EXPECT_EQ(obj.target, ball->ref());
  a.frames(1);  // the rest of 0 s is over
  // Asserted first so that the silence below can only come from the cap, not from a rest still
  // running.
  ASSERT_TRUE(trigger->ableToPlay);
  trigger->OnCollisionEnter(contact({0, 5, 0}));
  EXPECT_EQ(sounding(), 1u);
}

// The single frames between the plays let the rest of 0 s end, as ableToPlay is false straight
// after a sound. The newest object in use is at the back of the list.
TEST_F(Triggers, WhereSoundsAreEmitted) {
  trigger->onCollisionEnter = trigger->onTriggerEnter = true;
  // A contact at the first contact point; a trigger at the trigger's own position.
  trigger->OnCollisionEnter(contact({0, 5, 0}, {4, 5, 6}));
  expectNear(a.logic().usedObjects().back()->transform().position(), {4, 5, 6});
  a.frames(1);
  trigger->OnTriggerEnter(*ballCollider);
  expectNear(a.logic().usedObjects().back()->transform().position(), {0, 0, 7});
  a.frames(1);
  // Following the collider, and the audio set of the event when it is toggled on.
  trigger->emitSoundAt = AudioEmitterOption::FollowCollider;
  trigger->triggerEnterEvent.toggleAudioSetOverride = true;
  trigger->triggerEnterEvent.audioSetOverride.channel = Channel::Voice;
  trigger->OnTriggerEnter(*ballCollider);
  AudioObj& followed = *a.logic().usedObjects().back();
  EXPECT_EQ(followed.target, ball->ref());
  EXPECT_EQ(followed.channel, Channel::Voice);
  // The position is read after a frame, which gives the following object an update to reach its
  // target.
  a.frames(1);
  expectNear(followed.transform().position(), {2, 0, 0});
}

// The flag is still true without a frame in between, so a nameless event costs nothing and the
// next event may sound at once.
TEST_F(Triggers, AnEventWithoutANameWarnsAndDoesNotRest) {
  trigger->onTriggerEnter = true;
  trigger->triggerEnterEvent.clipName.clear();
  trigger->OnTriggerEnter(*ballCollider);
  EXPECT_TRUE(a.logged("AudioEventTrigger, clipName cannot be played because is null."));
  EXPECT_TRUE(trigger->ableToPlay);
  EXPECT_EQ(sounding(), 0u);
}

// The handler is called directly, so it runs even while the component is disabled, and ableToPlay
// alone keeps it silent. The enable sound plays although that flag is still false, and the end of
// the rest it starts sets the flag again.
TEST_F(Triggers, AfterBeingDisabledItWaitsForAnEnableSoundToRest) {
  trigger->onTriggerEnter = true;
  trigger->setEnabled(false);
  EXPECT_FALSE(trigger->ableToPlay);
  trigger->OnTriggerEnter(*ballCollider);
  EXPECT_EQ(sounding(), 0u);
  // Must be set before the component is enabled, since the event fires during setEnabled.
  trigger->onEnable = true;
  trigger->enableEvent.clipName = "Bump";
  trigger->setEnabled(true);  // the enable sound plays and starts a rest
  EXPECT_EQ(sounding(), 1u);
  a.frames(1);
  trigger->OnTriggerEnter(*ballCollider);
  EXPECT_EQ(sounding(), 2u);
}

// The settings are made after the component is added and still count, because the start sound
// waits for the first frame. IsPlaying by name gives a play id, or 0 when nothing of that name
// plays.
TEST(AudioEventTriggerStart, PlaysItsStartSoundOnFirstActivation) {
  AudioFixture a;
  a.addClip("Hello", 10.0);
  eng::SceneObject& o = a.fixture().object("Sign");
  auto& trigger = o.addComponent<AudioEventTrigger>();
  trigger.onStart = true;
  trigger.startEvent.clipName = "Hello";
  EXPECT_EQ(AudioLogic::IsPlaying("Hello"), 0);
  a.frames(1);
  EXPECT_NE(AudioLogic::IsPlaying("Hello"), 0);
}

// Through the physics engine: a ball dropped on a floor that carries the trigger component.
TEST(AudioEventTriggerPhysics, ABallLandingOnTheFloorSoundsAtTheContact) {
  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. The ball's lower edge
  // starts at 1 - 0.25 = 0.75 above it and lands well within the two seconds.
  AudioFixture a;
  a.addClip("Thud", 10.0);
  eng::SceneObject& floor = a.fixture().object("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<eng::BoxCollider>().size = {10, 1, 10};
  auto& trigger = floor.addComponent<AudioEventTrigger>();
  trigger.reactionLayer = 1u << kReactLayer;
  trigger.onCollisionEnter = true;
  trigger.collisionEnterEvent.clipName = "Thud";
  // A rest longer than the simulated time keeps any bounce silent, which makes exactly one sound a
  // fair expectation.
  trigger.waitBeforePlayAgain = 5;
  eng::SceneObject& ball = a.fixture().object("Ball");
  ball.setLayer(kReactLayer);
  ball.transform().setPosition({1, 1, 0});
  ball.addComponent<eng::SphereCollider>().radius = 0.25f;
  ball.addComponent<eng::Rigidbody>().mass = 2;
  a.seconds(2);
  ASSERT_EQ(a.logic().usedObjects().size(), 1u);
  glm::vec3 at = a.logic().usedObjects().front()->transform().position();
  // The expected point is where the ball touches the floor, x = 1 and y = 0. The centre of the
  // resting ball would be at y = 0.25, outside the tolerance.
  EXPECT_NEAR(at.x, 1.0f, 0.05f);
  EXPECT_NEAR(at.y, 0.0f, 0.05f);
}

// There is one pool object for each cue. No frame runs after the calls, so each fade-in of 0.3 s
// is still at its start and the volume reads 0.
TEST(ButteflyFlatSounds, PlaysItsThreeCuesWithAFadeIn) {
  AudioFixture a({.maxAudioSources = 3});
  for (const char* name : {"Flap", "Flip", "trexWinning"}) a.addClip(name, 2.0);
  auto& sounds = a.fixture().object("Butterfly").addComponent<ButteflyFlatSounds>();
  sounds.OnFlap();
  sounds.OnFlip();
  sounds.OnAction();
  for (const char* name : {"Flap", "Flip", "trexWinning"}) {
    int id = AudioLogic::IsPlaying(name);
    ASSERT_NE(id, 0) << name;
    AudioObj& obj = a.objectOf(id);
    EXPECT_FLOAT_EQ(obj.FadeTime(), 0.3f) << name;
    EXPECT_EQ(obj.defaultVolume(), 0.0f) << name;
    EXPECT_FALSE(obj.Source()->loop) << name;
  }
}

}  // namespace
}  // namespace arbook
