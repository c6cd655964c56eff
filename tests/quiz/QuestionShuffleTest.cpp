// The answer shuffle and the quiz's fixed pictures in the device's language.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UITexture.h"
#include "quiz/QuestionButtonReplacer.h"
#include "quiz/QuestionPositionRandomizer.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Answer slots as the panel lays them out: a frame, the answer's picture and its tap target.
struct Slots {
  // Builds Slot1 to the given count under the randomizer's object. Only the pictures are handed
  // over in Answers; the tap targets are kept for checking, so the randomizer has to reach them
  // without a list from here.
  explicit Slots(eng::testing::EngineFixture& fixture, int count)
      : randomizer(fixture.add<QuestionPositionRandomizer>("Answers")) {
    for (int k = 1; k <= count; ++k) {
      eng::SceneObject& slot =
          fixture.object("Slot" + std::to_string(k), &randomizer.sceneObject());
      fixture.object("Frame", &slot);
      pictures.push_back(fixture.object("A" + std::to_string(k), &slot).ref());
      taps.push_back(fixture.object("Tap", &slot).ref());
    }
    randomizer.Answers = pictures;
  }
  // The reference and the object refs point into the fixture's scene, so the fixture must outlive
  // this struct; the tests declare it first.
  QuestionPositionRandomizer& randomizer;
  std::vector<eng::ObjectRef> pictures, taps;
};

TEST(QuestionPositionRandomizer, EveryShuffleGivesEachSlotANewNameSharedWithItsTapTarget) {
  eng::testing::EngineFixture fixture;
  Slots slots(fixture, 4);
  // With an even shuffle each slot would be named A3 about 100 times in 400 rounds. The bound of
  // 40 lies some seven standard deviations below that, so chance will practically never fail the
  // test, while a slot that is rarely or never chosen will.
  std::map<int, int> rightAnswerAt;  // slot -> shuffles in which it was named A3
  for (int round = 0; round < 400; ++round) {
    slots.randomizer.MixNames();
    std::set<std::string> names;
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(slots.taps[k]->name(), slots.pictures[k]->name());
      names.insert(slots.pictures[k]->name());
      if (slots.pictures[k]->name() == "A3") ++rightAnswerAt[static_cast<int>(k)];
    }
    // Four slots giving a set of four names also proves that no name was used twice.
    EXPECT_EQ(names, (std::set<std::string>{"A1", "A2", "A3", "A4"}));
    // The pool must be full again after each shuffle, or the next one would have too few names to
    // draw from.
    EXPECT_EQ(slots.randomizer.maxValue, QuestionPositionRandomizer::freshPool());
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(rightAnswerAt[k], 40) << "slot " << k;
}

TEST(QuestionPositionRandomizer, ThreeSlotsLeaveOneOfTheFourNamesOutEachTime) {
  eng::testing::EngineFixture fixture;
  Slots slots(fixture, 3);
  std::set<std::string> leftOut;
  for (int round = 0; round < 200; ++round) {
    slots.randomizer.MixNames();
    std::set<std::string> unused{"A1", "A2", "A3", "A4"};
    for (const eng::ObjectRef& p : slots.pictures) unused.erase(p->name());
    // A name given to two slots would leave two unused names and stop the test here, before the
    // set is dereferenced.
    ASSERT_EQ(unused.size(), 1u);
    leftOut.insert(*unused.begin());
  }
  // In 200 even draws the chance that a given name is never left out is 0.75 to the power of 200,
  // about 1 in 10^25.
  EXPECT_EQ(leftOut.size(), 4u);
}

TEST(QuestionButtonReplacer, TakesTheDeviceLanguagesPictureElseTheEnglishOneElseNone) {
  struct Case {
    const char* language;
    const char* name;
    const char* expected;  // resource path, or nullptr for no picture
  };
  const Case cases[] = {{"French", "Start", "Quiz/French/Buttons/Start"},
                        {"Korean", "Yes", "Quiz/Korean/Buttons/Yes"},
                        {"German", "Start", "Quiz/English/Buttons/Start"},
                        {"French", "NoSuchButton", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.name);
    eng::testing::EngineFixture fixture;
    fixture.engine().device().language = c.language;
    // The object's own name is the last part of the picture's path: language French, Folder
    // "Buttons" and name "Start" give Quiz/French/Buttons/Start.
    eng::SceneObject& button = fixture.object(c.name);
    auto& texture = button.addComponent<ui::UITexture>();
    auto& replacer = button.addComponent<QuestionButtonReplacer>();
    // Folder is set after the component is added but before the first frame, so the lookup must
    // not take place any earlier than that.
    replacer.Folder = "Buttons";
    fixture.runFrames(2);
    auto expected = c.expected ? eng::Resources::load<eng::Texture>(c.expected) : nullptr;
    // Without this check a picture missing from the content would make both sides null and the
    // comparison would pass.
    if (c.expected) {
      ASSERT_NE(expected, nullptr);
    }
    EXPECT_EQ(texture.mainTexture(), expected);
  }
}

}  // namespace
}  // namespace arbook
