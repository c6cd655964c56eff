// The explore view as the creature scenes hold it: opening and closing, the model layer rules,
// mode and creature switches.
#include <gtest/gtest.h>

#include <stdexcept>

#include "analytics/DataMiningRecorder.h"
#include "audio/AudioLogic.h"
#include "explore/InsectModelSelector.h"
#include "explore/ModeController.h"
#include "explore/ZoomPitch.h"
#include "minigames/SetFly.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpriteAnimation.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

class ExploreViewTest : public ::testing::Test {
 protected:
  void load(const std::string& scene) {
    ASSERT_TRUE(fixture.engine().loadSceneNow(scene));
    fixture.runFrames(2);
    mode = &component<ModeController>("ExploreView/ExploreSwitch");
    zoom = &component<ZoomPitch>(kContainer);
  }
  template <class T>
  T& component(const std::string& path) {
    eng::ObjectRef o = fixture.engine().findPath(path);
    T* found = o ? o->getComponent<T>() : nullptr;
    if (!found) throw std::runtime_error("no such component at " + path);
    return *found;
  }
  eng::SceneObject& object(const std::string& path) { return *fixture.engine().findPath(path); }

  static constexpr const char* kContainer = "ExploreView/Display/InsectCamera/3DContainer";
  eng::testing::EngineFixture fixture;
  ModeController* mode = nullptr;
  ZoomPitch* zoom = nullptr;
};

// Every creature scene: each camera draws the layers of its role (the AR camera the page's world,
// the UI camera the UI layer 5, the display camera the display layer 31; none the hidden layer
// 29), and a recorder counts the scene's viewings under its marker's name.
TEST_F(ExploreViewTest, EveryCreatureSceneHasCamerasByRoleAndRecordsItsViewings) {
  for (const char* creature : {"Ant", "Beetle", "Butterfly", "Centipede", "Cockroach", "Cricket",
                               "Hornet", "Mantis", "Scorpion", "Spider", "StickInsect"}) {
    for (const std::string& scene : {std::string(creature), std::string(creature) + "_IAM"}) {
      SCOPED_TRACE(scene);
      ASSERT_TRUE(fixture.engine().loadSceneNow(scene));
      int roles = 0;
      for (eng::Camera* camera : eng::findObjectsOfType<eng::Camera>(true)) {
        const std::string& tag = camera->sceneObject().tag();
        SCOPED_TRACE(tag);
        EXPECT_FALSE(camera->rendersLayer(29));
        EXPECT_EQ(camera->rendersLayer(5), tag == "GUICamera");
        EXPECT_EQ(camera->rendersLayer(31), tag == "InsectCamera");
        if (tag == "MainCamera") {
          EXPECT_TRUE(camera->rendersLayer(0));
        }
        roles += tag == "MainCamera" || tag == "GUICamera" || tag == "InsectCamera";
      }
      EXPECT_EQ(roles, 3);
      const auto recorders = eng::findObjectsOfType<DataMiningRecorder>();
      ASSERT_EQ(recorders.size(), 1u);
      EXPECT_EQ(recorders[0]->eventName, scene);
    }
  }
}

// Every creature scene: the page's content holds the creature, drawn by the AR camera, with its
// feet on the page and its legs moving (the ant pages hold the mini-games' flying ant instead).
TEST_F(ExploreViewTest, EveryCreatureStandsOnItsPageAndMoves) {
  for (const char* creature : {"Ant", "Beetle", "Butterfly", "Centipede", "Cockroach", "Cricket",
                               "Hornet", "Mantis", "Scorpion", "Spider", "StickInsect"}) {
    for (const std::string& scene : {std::string(creature), std::string(creature) + "_IAM"}) {
      SCOPED_TRACE(scene);
      ASSERT_TRUE(fixture.engine().loadSceneNow(scene));
      fixture.runFrames(2);
      eng::SceneObject& page = object(scene);
      const bool flyingAnt = std::string(creature) == "Ant";
      eng::ObjectRef model = fixture.engine().findPath(
          scene + (flyingAnt ? std::string("/FlyingAnt") : "/Model/" + std::string(creature)));
      ASSERT_TRUE(model);
      const eng::Camera* arCamera = eng::Camera::main();
      ASSERT_NE(arCamera, nullptr);
      float lowest = 1e9f, highest = -1e9f;
      int drawn = 0;
      for (eng::MeshRenderer* r : model->getComponentsInChildren<eng::MeshRenderer>()) {
        if (!arCamera->rendersLayer(r->sceneObject().layer())) continue;
        ++drawn;
        lowest = std::min(lowest, r->bounds().min.y);
        highest = std::max(highest, r->bounds().max.y);
      }
      EXPECT_GT(drawn, 20) << "body segments, legs, antennae";
      const float ground = page.transform().position().y;
      EXPECT_NEAR(lowest, ground, 0.005f) << "feet on the page";
      EXPECT_GT(highest - ground, 0.01f);
      if (flyingAnt) continue;
      std::vector<glm::quat> before;
      for (eng::Transform* part : model->transform().children())
        before.push_back(part->localRotation());
      fixture.runSeconds(0.3);
      int moved = 0;
      for (std::size_t i = 0; i < before.size(); ++i)
        moved += glm::abs(glm::dot(before[i], model->transform().child(int(i)).localRotation())) <
                 0.9999f;
      EXPECT_GE(moved, 6) << "legs step, antennae sway";
    }
  }
}

TEST_F(ExploreViewTest, OpeningAnIamSceneSelectsItsCreatureWritesTheRecordAndSilencesTheApp) {
  Settings::setString("Habitat04", "Oceans");  // a stale key the ant's list overwrites
  Settings::setString("Diet05", "Fish");       // a stale key beyond the ant's list
  load("Ant_IAM");
  EXPECT_EQ(mode->defaultInsect, "Ant");
  EXPECT_NE(AudioLogic::IsPlaying("Environment"), 0);  // the ambient loop starts with the scene
  auto& viewArea = component<eng::BoxCollider>("ExploreView/ARPanel/ViewArea");
  mode->OnChangeMode(true);
  EXPECT_TRUE(zoom->isInfoON);
  EXPECT_EQ(zoom->currentMode, "Normal");
  EXPECT_EQ(component<eng::BoxCollider>("ExploreView/ExploreSwitch").center, glm::vec3(80, 0, 0));
  EXPECT_FALSE(viewArea.enabled());
  ASSERT_NE(AudioLogic::Instance(), nullptr);
  EXPECT_FLOAT_EQ(AudioLogic::Instance()->Volume(), 0);

  const std::pair<const char*, const char*> strings[] = {
      {"InsectName", "Ant"},   {"PropName", "RiceGrain"}, {"LocationName", "Ant"},
      {"Habitat01", "Forest"}, {"Habitat04", "Desert"},   {"Diet01", "Bugs"},
      {"Diet04", "Decay"},     {"Diet05", "Fish"}};
  for (auto [key, value] : strings) EXPECT_EQ(Settings::getString(key), value) << key;
  EXPECT_FLOAT_EQ(Settings::getFloat("MaxValue"), 0.05f);
  EXPECT_FLOAT_EQ(Settings::getFloat("InsectWeight"), 0.005f);
  EXPECT_FLOAT_EQ(Settings::getFloat("PropWeight"), 0.029f);
  EXPECT_FLOAT_EQ(Settings::getFloat("locationPositionX"), -120);
  EXPECT_FLOAT_EQ(Settings::getFloat("locationScaleY"), 2.2f);
  EXPECT_TRUE(Settings::hasKey("habitatRotationZ"));
  EXPECT_EQ(Settings::getInt("LifespanYears"), 1);
  EXPECT_EQ(Settings::getInt("LifespanMonths"), 12);

  // The model shown is the ant's; the hornet model stays active on the hidden layer.
  EXPECT_TRUE(object(std::string(kContainer) + "/Ant").activeSelf());
  EXPECT_FALSE(object(std::string(kContainer) + "/Beetle").activeSelf());
  EXPECT_TRUE(object(std::string(kContainer) + "/Hornet").activeSelf());
  EXPECT_EQ(object(std::string(kContainer) + "/Hornet").layer(), 29);
  // The selection's delay 0 wins over the view's own second: the title is fading in already.
  auto& title = component<ui::TweenAlpha>("ExploreView/Title");
  fixture.runSeconds(0.3);
  EXPECT_GT(title.tweenFactor(), 0.4f);
}

TEST_F(ExploreViewTest, TheFactButtonsAppearOneAfterAnotherOnceAModeIsChosen) {
  load("Hornet");
  const char* facts[] = {"Habitat", "Diet", "Lifespan", "Weight", "Size", "Location"};
  auto hex = [&](const char* name) -> eng::SceneObject& {
    return object(std::string("ExploreView/HexButtons/") + name);
  };
  mode->OnChangeMode(true);
  fixture.runSeconds(0.5);
  for (const char* fact : facts) {
    EXPECT_FALSE(hex(fact).getComponent<ui::UIButton>()->isEnabled()) << fact;
    EXPECT_FLOAT_EQ(hex(fact).transform().localScale().x, 0) << fact;
  }
  component<ui::UIButton>("ExploreView/RoundButtons/Points").OnClick();
  fixture.runSeconds(0.45);  // the first has grown (0.3 s), the second is on its way
  EXPECT_FLOAT_EQ(hex("Habitat").transform().localScale().x, 1);
  EXPECT_GT(hex("Diet").transform().localScale().x, 0);
  EXPECT_LT(hex("Diet").transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(hex("Location").transform().localScale().x, 0);
  fixture.runSeconds(1.6);
  for (const char* fact : facts) {
    EXPECT_TRUE(hex(fact).getComponent<ui::UIButton>()->isEnabled()) << fact;
    EXPECT_FLOAT_EQ(hex(fact).transform().localScale().x, 1) << fact;
  }
  // Choosing another creature takes them away again until the next mode.
  mode->SetDefaultInsect();
  fixture.runSeconds(0.5);
  EXPECT_FLOAT_EQ(hex("Size").transform().localScale().x, 0);
}

TEST_F(ExploreViewTest, ClosingReversesAtOnceExceptTheBackgroundWhichWaitsOneAndAHalfSeconds) {
  load("Hornet");
  mode->OnChangeMode(true);
  fixture.runSeconds(2);
  auto& background = component<ui::TweenAlpha>("ExploreView/Background");
  auto& top = component<ui::TweenPosition>("ExploreView/TopBiscuit");
  auto& dietPanel = component<ui::TweenAlpha>("ExploreView/Panels/Diet");
  EXPECT_FLOAT_EQ(background.tweenFactor(), 1);
  mode->OnChangeMode(false);
  EXPECT_FALSE(zoom->isInfoON);
  EXPECT_FLOAT_EQ(AudioLogic::Instance()->Volume(), 1);
  EXPECT_TRUE(component<eng::BoxCollider>("ExploreView/ARPanel/ViewArea").enabled());
  EXPECT_EQ(dietPanel.direction(), ui::Direction::Reverse);
  fixture.runSeconds(0.5);
  EXPECT_LT(top.tweenFactor(), 1);               // already on its way out
  EXPECT_FLOAT_EQ(background.tweenFactor(), 1);  // still waiting
  fixture.runSeconds(1.1);
  EXPECT_LT(background.tweenFactor(), 1);
  EXPECT_FLOAT_EQ(background.delay, 1.5f);
}

TEST_F(ExploreViewTest, SelectingAnotherCreatureHidesTheHornetOnLayer29AndTheHornetComesBackOn31) {
  load("Hornet");
  auto& selector = component<InsectModelSelector>(kContainer);
  eng::SceneObject& hornet = object(std::string(kContainer) + "/Hornet");
  eng::SceneObject& ant = object(std::string(kContainer) + "/Ant");
  selector.OnSelected("Ant");
  EXPECT_TRUE(ant.activeSelf());
  EXPECT_TRUE(hornet.activeSelf());
  EXPECT_EQ(hornet.layer(), 29);
  EXPECT_EQ(hornet.transform().child(0).sceneObject().layer(), 29);  // the whole subtree
  selector.OnSelected("Hornet");
  EXPECT_EQ(hornet.layer(), 31);
  EXPECT_EQ(hornet.transform().child(0).sceneObject().layer(), 31);
  EXPECT_FALSE(ant.activeSelf());
  selector.OnRemove();
  EXPECT_FALSE(hornet.activeSelf());
}

TEST_F(ExploreViewTest, OpeningRestartsTheRoundButtonAnimationsAndClosingStopsThem) {
  load("Hornet");
  const std::string icon = "ExploreView/RoundButtons/Zoom/Icon";
  auto& animation = component<ui::UISpriteAnimation>(icon);
  auto& sprite = component<ui::UISprite>(icon);
  ASSERT_EQ(animation.frames().size(), 4u);
  for (int opening = 0; opening < 2; ++opening) {
    fixture.runSeconds(0.3);
    mode->OnChangeMode(true);
    EXPECT_TRUE(animation.enabled());
    EXPECT_EQ(sprite.spriteName, "ZoomIcon01");
    fixture.runSeconds(0.3);  // 8 frames a second
    EXPECT_EQ(sprite.spriteName, "ZoomIcon03");
    mode->OnChangeMode(false);
    EXPECT_FALSE(animation.enabled());
    fixture.runSeconds(1);
    EXPECT_EQ(sprite.spriteName, "ZoomIcon03") << "a stopped animation holds its frame";
  }
}

// The ant scenes carry the fly button: opening the view while the ant flies sends the button its
// click, so the ant heads home; a scene of another creature never looks at a fly button.
TEST_F(ExploreViewTest, OpeningLandsAFlyingAntFirstAndLeavesOtherScenesFlyButtonsAlone) {
  const struct {
    const char* scene;
    bool flying;
    bool sentHome;
  } cases[] = {{"Ant", true, true}, {"Ant_IAM", false, false}, {"Hornet", true, false}};
  for (const auto& c : cases) {
    load(c.scene);
    eng::ObjectRef button = fixture.engine().findWithTag("flyButton");
    if (!button) {  // a stranger's fly button in a scene that has none
      button = fixture.engine().createObject("FlyButton");
      button->setTag("flyButton");
      button->addComponent<SetFly>();
    }
    SetFly& fly = *button->getComponent<SetFly>();
    if (c.flying) button->sendMessage("OnClick");
    if (c.flying && !fly.flying) fly.FlyLand();  // a button without the UI kit's click
    ASSERT_EQ(fly.flying, c.flying) << c.scene;
    mode->OnChangeMode(true);
    EXPECT_EQ(fly.isHeadingBack, c.sentHome) << c.scene;
    EXPECT_EQ(fly.flying, c.flying && !c.sentHome) << c.scene;
  }
}

}  // namespace
}  // namespace arbook
