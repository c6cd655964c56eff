// The match flow: the winner number from the dead player, the stored result, the finishing
// routine's real-time waits (a paused game still finishes), leaving without an opponent, the
// health bar, the result screen and the character carousel.
#include <gtest/gtest.h>

#include "app/shared/Pause.h"
#include "battle/DisplayCharacter.h"
#include "battle/FinishPanelGUI.h"
#include "battle/GameController.h"
#include "battle/HealthSlider.h"
#include "battle/LoadCharacters.h"
#include "battle/OrbUtility.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkedObject.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "tests/app/ContentTree.h"
#include "tests/battle/BattleFixture.h"

namespace arbook {
namespace {

using testing::Fighter;
using testing::makeFighter;

class MatchFlowTest : public ::testing::Test {
 protected:
  // Match is where the tests start, ARLoader is where a finished or aborted match leads, and
  // StickInsect is the scene that AbortMatch does not leave.
  void SetUp() override {
    content.scene("ARLoader");
    content.scene("StickInsect");
    content.scene("Match");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    ASSERT_TRUE(app->engine().loadSceneNow("Match"));
  }
  // Two numbered characters filed with a game controller on a networked scene object, as the
  // match scenes have it; the session is the offline room unless a test says otherwise.
  void fileTwo(bool offlineRoom = true) {
    // The session is opened before the game controller exists. Without it this device does not
    // host, which is how the joining side is played.
    if (offlineRoom) eng::net::network().startOffline();
    // Both can die, so they are defeated at health 0 and not at the higher threshold for
    // characters that cannot.
    one = makeFighter(*app, "One", 0, {5, 5, 5, 10}, true);
    two = makeFighter(*app, "Two", 2, {6, 6, 6, 10}, true);
    one.param().playerNumber = 1;
    two.param().playerNumber = 2;
    eng::SceneObject& holder = app->object("Game");
    // The holder stays inactive until its sceneId is set and the controller is added, so neither
    // component wakes up half configured.
    holder.setActive(false);
    holder.addComponent<eng::net::NetworkedObject>().sceneId = 2;
    game = &holder.addComponent<GameController>();
    holder.setActive(true);
    // Player 2 is filed first on purpose: the slots must follow playerNumber and not the order of
    // the calls.
    game->SetPlayer(*two.character);
    game->SetPlayer(*one.character);
  }
  std::string scene() const { return app->engine().activeSceneName(); }

  // The app is declared after the content tree and so destroyed before it. The fighters and the
  // controller are plain pointers into the current scene, which fileTwo() must fill again after a
  // scene load.
  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
  Fighter one, two;
  GameController* game = nullptr;
};

TEST_F(MatchFlowTest, TheFirstDeathNamesTheOtherPlayerTheWinnerAndStoresBothRecords) {
  fileTwo();
  EXPECT_EQ(game->player1.get(), one.character);
  EXPECT_EQ(game->player2.get(), two.character);
  EXPECT_EQ(eng::Time::targetFrameRate(), 60);
  app->runSeconds(0.5);
  // Damage of 10 takes the health from 10 to exactly 0, which counts as dead. No frame runs before
  // the records are read, so they must be stored within this very call.
  one.brain->TakeDamage({}, {1, 0, 0}, 10);  // player 1 dies
  const Parameters won = Parameters::FromJsonDocument(eng::Settings::getString("Winner"));
  const Parameters lost = Parameters::FromJsonDocument(eng::Settings::getString("Loser"));
  EXPECT_EQ(won.characterName, "Two");
  EXPECT_EQ(won.playerNumber, 2);
  EXPECT_EQ(lost.characterName, "One");
  EXPECT_FLOAT_EQ(lost.health, 0);
  // A later death finds nobody listening.
  eng::Settings::deleteKey("Winner");
  // With the key deleted, a second result would show up as a new Winner entry; the check is for
  // its absence, not for a changed value.
  two.brain->TakeDamage({}, {1, 0, 0}, 10);
  EXPECT_FALSE(eng::Settings::hasKey("Winner"));
  // The other device's announcement (or a crossing abort) arrives after the first: the first end
  // stands.
  game->RFC_FinishGame(1);
  EXPECT_FALSE(eng::Settings::hasKey("Winner"));
  app->runSeconds(2);  // the winner has roared; the scene is still the match
  EXPECT_TRUE(two.state().isWinning);
  EXPECT_FALSE(one.state().isWinning);
}

TEST_F(MatchFlowTest, TheFinishingRoutineRunsInRealTimeEvenWhilePausedAndTheHostLeavesLast) {
  // 1.5 s: the winner roars; 3 s later the effects fade; then 0.7 s on the hosting device (the
  // offline room hosts), 0.2 s on the joining one (no session here: the call arrives from the
  // host).
  const struct {
    bool hosting;
    // Real seconds from the end of the match to the scene change: 1.5 + 3 + 0.7 = 5.2 when
    // hosting, 1.5 + 3 + 0.2 = 4.7 when joining.
    double leaveAfter;
  } cases[] = {{true, 5.2}, {false, 4.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hosting ? "hosting" : "joining");
    ASSERT_TRUE(app->engine().loadSceneNow("Match"));
    // The pass before this one left the time scale at 0, and the half second before the hit needs
    // running game time.
    eng::Time::setTimeScale(1);
    fileTwo(c.hosting);
    app->runSeconds(0.5);
    if (c.hosting)
      two.brain->TakeDamage({}, {1, 0, 0}, 10);  // player 2 dies: the controller sends the end
    else
      game->RFC_FinishGame(1);
    // Both ways of ending name player 1 the winner: the death of player 2, and the number 1 handed
    // to RFC_FinishGame.
    EXPECT_EQ(eng::Settings::getString("Winner"), one.param().ToJsonText());
    eng::Time::setTimeScale(0);  // a pause: game time stands still
    // Real time is counted in frames of 1/60 s, and adding 0.5 rounds to the nearest frame: 1.4 s
    // gives 84.5, cut to 84 frames.
    auto realRun = [&](double seconds) { app->runFrames(static_cast<int>(seconds * 60 + 0.5)); };
    // The roar is due at 1.5 s, so it is checked on both sides, at 1.4 s and at 1.6 s.
    realRun(1.4);
    EXPECT_FALSE(one.state().isWinning);
    realRun(0.2);
    EXPECT_TRUE(one.state().isWinning);
    // 1.6 s have passed, so this stops 0.1 s short of leaving: hosting runs 3.5 s more to 5.1 s,
    // joining 3.0 s more to 4.6 s. The 0.2 s after it cross the moment, at 5.3 s and 4.8 s.
    realRun(c.leaveAfter - 1.6 - 0.1);
    EXPECT_EQ(scene(), "Match");
    realRun(0.2);
    EXPECT_EQ(scene(), "ARLoader");
    // The joining pass must find no session, or the offline room would still make this device the
    // host.
    eng::net::network().disconnect();
  }
}

TEST_F(MatchFlowTest, LeavingWithoutAnOpponentUnpausesAndGoesToTheArScene) {
  fileTwo();
  // The flag and the time scale are set separately, as two parts of one pause, and AbortMatch has
  // to undo both. A scale left at 0 would carry over into the next scene.
  Pause::isPaused = true;
  eng::Time::setTimeScale(0);
  game->AbortMatch();
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  app->runFrames(1);
  EXPECT_EQ(scene(), "ARLoader");
  EXPECT_TRUE(app->logged("AbortMatch other players in the channel: 0"));

  // From the battle's menu scene nothing is loaded.
  ASSERT_TRUE(app->engine().loadSceneNow("StickInsect"));
  // A new pair and a new controller are made in this scene; the pointers from the match scene must
  // not be used any more.
  fileTwo();
  game->AbortMatch();
  app->runFrames(1);
  EXPECT_EQ(scene(), "StickInsect");
}

TEST_F(MatchFlowTest, TheHealthBarSlidesTowardsTheHealthInThePlayersColour) {
  fileTwo();
  struct Bar {
    Fighter* who;
    ui::UISlider* slider;
    ui::UISprite* fill;
  };
  std::vector<Bar> bars;
  for (Fighter* f : {&one, &two}) {
    // The bar is given no reference to its character; hanging under the fighter is the one link
    // between them.
    eng::SceneObject& o = app->object("Health", f->object);
    eng::SceneObject& fill = app->object("Fill", &o);
    auto& sprite = fill.addComponent<ui::UISprite>();
    auto& slider = o.addComponent<ui::UISlider>();
    slider.foregroundWidget = eng::Ref<ui::UIWidget>(&sprite);
    o.addComponent<HealthSlider>();
    bars.push_back({f, &slider, &sprite});
  }
  app->runFrames(2);
  // The colour goes with the player number, half transparent for both: cyan for player 1, red for
  // player 2.
  EXPECT_EQ(bars[0].fill->color, glm::vec4(0, 1, 1, 0.5f));
  EXPECT_EQ(bars[1].fill->color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(bars[0].slider->value(), 1);  // full at health 10

  one.param().health = 5;
  // The rate is measured on the whole bar, not on the distance left: 6 frames are 0.1 s, 0.1 * 2 =
  // 0.2, and 1 - 0.2 = 0.8 on the way to 0.5.
  app->runFrames(6);  // 0.1 s at 2 per second: a fifth of the way
  EXPECT_NEAR(bars[0].slider->value(), 0.8f, 1e-4f);
  // The remaining 0.3 takes 0.15 s, so the rest of the second shows that the bar stops at 5 / 10
  // and does not overshoot.
  app->runSeconds(1);
  EXPECT_NEAR(bars[0].slider->value(), 0.5f, 1e-4f);
  one.param().health = -3;  // below 0 the bar stays empty
  app->runSeconds(1);
  EXPECT_FLOAT_EQ(bars[0].slider->value(), 0);
}

class ResultScreenTest : public ::testing::Test {
 protected:
  // Builds the screen while it is inactive, so the finish panel wakes with both player panels
  // connected. The stored result is consumed in here, so a test has to write the settings and the
  // pause flag before calling it.
  void open() {
    eng::SceneObject& screen = app.object("Result");
    screen.setActive(false);
    panel1 = &app.add<DisplayCharacterSpecsFinalGUI>("P1", &screen);
    panel2 = &app.add<DisplayCharacterSpecsFinalGUI>("P2", &screen);
    auto& finish = screen.addComponent<FinishPanelGUI>();
    finish.p1 = eng::Ref<DisplayCharacterSpecsFinalGUI>(panel1);
    finish.p2 = eng::Ref<DisplayCharacterSpecsFinalGUI>(panel2);
    screen.setActive(true);
    app.runFrames(1);
    result = &finish;
  }
  eng::testing::EngineFixture app;
  DisplayCharacterSpecsFinalGUI* panel1 = nullptr;
  DisplayCharacterSpecsFinalGUI* panel2 = nullptr;
  FinishPanelGUI* result = nullptr;
};

TEST_F(ResultScreenTest, ConsumesTheStoredResultAndShowsTheWinnerOnItsPlayersPanel) {
  Parameters winner, loser;
  // The winner has number 2 so that the panel must be chosen by the player number; putting the
  // winner on the first panel regardless would fail.
  winner.characterName = "Beetle", winner.playerNumber = 2;
  loser.characterName = "Mantis", loser.playerNumber = 1;
  eng::Settings::setString("Winner", winner.ToJsonText());
  eng::Settings::setString("Loser", loser.ToJsonText());
  Pause::isPaused = true;
  open();
  EXPECT_TRUE(app.logged("FinishpanelGui reset pause!"));
  EXPECT_FALSE(Pause::isPaused);
  // The match asked for 60 frames per second; the result screen lowers that to 30.
  EXPECT_EQ(eng::Time::targetFrameRate(), 30);
  // Both records are removed once read, so a later visit to this screen cannot show an old match
  // again. The panel keeps its own copies, as the next checks show.
  EXPECT_FALSE(eng::Settings::hasKey("Winner"));
  EXPECT_FALSE(eng::Settings::hasKey("Loser"));
  EXPECT_EQ(result->winner.characterName, "Beetle");
  EXPECT_TRUE(panel2->isWinner);
  EXPECT_FALSE(panel1->isWinner);
}

TEST_F(ResultScreenTest, WithoutAStoredResultShowsDefaultRecords) {
  open();
  EXPECT_EQ(result->winner.characterName, "");
  EXPECT_EQ(result->loser.playerNumber, 0);
  EXPECT_TRUE(panel2->isWinner);  // a winner without a number goes on the second panel
}

// Three small character templates and a carousel of three items.
class CarouselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first element names std::tuple and the other two take their type from it. Scale and
    // weight differ for each character, so a mixed-up record would be noticed.
    for (auto [name, scale, weight] :
         {std::tuple{"Beetle", 0.2f, 8.0f}, {"Mantis", 0.3f, 3.0f}, {"TRex", 0.1f, 10.0f}}) {
      nlohmann::json t = {{"name", name},
                          {"components",
                           {{{"class", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
                            {{"class", "Character"},
                             {"fields",
                              {{"param",
                                {{"characterName", name},
                                 {"characterThumbPath", std::string(name) + "Thumb"},
                                 {"scaleModelFactor", scale},
                                 {"weight", weight}}}}}}}}};
      content.write(std::string("Characters/") + name + ".json", t.dump());
      // The record holds the bare name, such as BeetleThumb, while the picture lies in the
      // thumbnail folder with its extension; the lookup has to add both.
      content.picture(std::string("Characters/Thumbs/") + name + "Thumb.png");
    }
    content.write("Prefab/CarouselItem.json",
                  R"({"name": "Item", "components": [{"class": "DisplayCharacter"}]})");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    eng::SceneObject& screen = app->object("Select");
    screen.setActive(false);
    models = &app->object("Models", &screen);
    eng::SceneObject& row = app->object("Row", &screen);
    carousel = &screen.addComponent<LoadCharacters>();
    carousel->charactersViewTemplate.path = "Prefab/CarouselItem";
    carousel->charactersViewTemplate.value =
        eng::Resources::load<eng::Template>("Prefab/CarouselItem");
    // The row holds the carousel's items as its children, and the tests reach them through this
    // reference.
    carousel->scroll = eng::Ref<ui::UIWrapContent>(&row.addComponent<ui::UIWrapContent>());
    carousel->modelContainer = models->ref();
    carousel->camPivot = app->object("Pivot", &screen).ref();
    // Activated after all the fields are set, because the carousel loads the characters and fills
    // the row during this activation and the frame after it.
    screen.setActive(true);
    app->runFrames(1);
  }
  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
  eng::SceneObject* models = nullptr;
  LoadCharacters* carousel = nullptr;
};

TEST_F(CarouselTest, ShowsEveryTemplateScaledAndOneAtATime) {
  ASSERT_EQ(carousel->characters.size(), 3u);
  EXPECT_TRUE(app->logged("LoadCharacters LoadCharactersFromResources"));
  // Collecting the names checks two things in one comparison: exactly one model is active, and it
  // is the first in the list.
  std::vector<std::string> active;
  for (const auto& c : carousel->characters) {
    EXPECT_EQ(&c->transform().parent()->sceneObject(), models);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, c->parameters().scaleModelFactor);
    if (c->sceneObject().activeSelf()) active.push_back(c->parameters().characterName);
  }
  EXPECT_EQ(active, std::vector<std::string>{"Beetle"});
  // Items name their characters by their place in the row.
  const auto& items = carousel->scroll->transform().children();
  ASSERT_EQ(items.size(), 3u);
  // The place in the row is passed in by the caller, here 1 for the second item, and the item
  // keeps it as its index.
  carousel->InitializeItem(items[1]->sceneObject().ref(), 1);
  auto* second = items[1]->sceneObject().getComponent<DisplayCharacter>();
  EXPECT_EQ(second->index, 1);
}

TEST_F(CarouselTest, CentringAnItemShowsItsCharacterAndTheSelectionStoresIt) {
  const auto& items = carousel->scroll->transform().children();
  // The item template has no label, so one is added and connected here to make the name that
  // InitializeItem writes visible.
  auto& label = items[2]->sceneObject().addComponent<ui::UILabel>();
  auto* display = items[2]->sceneObject().getComponent<DisplayCharacter>();
  display->charName = eng::Ref<ui::UILabel>(&label);
  // The item is filled for place 2 before it is centred, so that it stands for the third
  // character, TRex, when CenterOn makes it current.
  carousel->InitializeItem(items[2]->sceneObject().ref(), 2);
  EXPECT_EQ(label.text, "TRex");
  carousel->CenterOn(items[2]->sceneObject().ref());
  EXPECT_EQ(carousel->currentIndex, 2);
  EXPECT_TRUE(carousel->characters[2]->sceneObject().activeSelf());
  EXPECT_FALSE(carousel->characters[0]->sceneObject().activeSelf());
  carousel->OnSelection();
  // The choice is read back from the stored settings and not from the carousel. Name, thumbnail
  // and weight together show that the whole record was kept, not just an index.
  const auto chosen = OrbUtilities::OrbUtility::GetCharacterParameterFromPP();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->characterName, "TRex");
  EXPECT_EQ(chosen->characterThumbPath, "TRexThumb");
  EXPECT_FLOAT_EQ(chosen->weight, 10);
  // A thumbnail path that leaves the thumbnail folder loads nothing.
  EXPECT_TRUE(DisplayCharacter::LoadThumb("TRexThumb"));
  EXPECT_FALSE(DisplayCharacter::LoadThumb("../Beetle"));
}

}  // namespace
}  // namespace arbook
