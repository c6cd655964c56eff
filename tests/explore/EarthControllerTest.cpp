// The globe: model and globe layers, the pointer routine's timing and its cancellation.
#include <gtest/gtest.h>

#include "explore/EarthController.h"
#include "explore/GrowPointer.h"
#include "explore/WorldMapLocationTextManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Builds a small globe scene: a tagged camera and caption, one creature, and a globe holding the
// earth model and three markers. Two markers belong to the ant and one to the hornet, so a test
// can tell the shown creature's pointers from the others.
class EarthControllerTest : public ::testing::Test {
 protected:
  EarthControllerTest() {
    eng::SceneObject& cam = fixture.object("Insect Camera");
    cam.setTag("InsectCamera");
    camera = &cam.addComponent<eng::Camera>();
    eng::SceneObject& text = fixture.object("Caption");
    text.setTag("WorldMapText");
    caption = &text.addComponent<ui::UISprite>();
    text.addComponent<WorldMapLocationTextManager>();

    ant = &fixture.object("Ant");
    globe = &fixture.object("Globe");
    // Kept inactive until the controller has its insects and hotspots, so that it starts with the
    // complete scene.
    globe->setActive(false);
    earthModel = &fixture.object("Earth", globe);
    markers = &fixture.object("Markers", globe);
    // Each marker is a pointer of its own, straight below the markers' root.
    antPointers[0] = &pointer("AntLocation1", *markers);
    antPointers[1] = &pointer("AntLocation2", *markers);
    hornetPointer = &pointer("HornetLocation1", *markers);
    antMarker = &antPointers[0]->sceneObject();
    hornetMarker = &hornetPointer->sceneObject();
    earth = &globe->addComponent<EarthController>();
    earth->insects = {*ant};
    earth->hotspots = *markers;
    globe->setActive(true);
  }

  GrowPointer& pointer(const std::string& name, eng::SceneObject& parent) {
    eng::SceneObject& o = fixture.object(name, &parent);
    o.addComponent<ui::TweenScale>();
    return o.addComponent<GrowPointer>();
  }

  // The raw pointers below borrow objects that live in this fixture's engine. They begin as null
  // and are filled in the constructor's body, so they are valid for as long as the fixture.
  eng::testing::EngineFixture fixture;
  eng::Camera* camera = nullptr;
  ui::UISprite* caption = nullptr;
  eng::SceneObject *ant = nullptr, *globe = nullptr, *earthModel = nullptr, *markers = nullptr;
  eng::SceneObject *antMarker = nullptr, *hornetMarker = nullptr;
  GrowPointer* antPointers[2] = {};
  GrowPointer* hornetPointer = nullptr;
  EarthController* earth = nullptr;
};

TEST_F(EarthControllerTest, ShowSwapsModelForGlobeThenGrowsTheCreaturePointersInTurn) {
  // The three numbers are rotation angles in radians. Showing a location exchanges two layers: the
  // earth model goes to 31, where the display camera draws, and the ant to the hidden 29.
  earth->OnShowLocation("Ant", 0, 1.18f, 0);
  EXPECT_EQ(earthModel->layer(), 31);
  EXPECT_EQ(ant->layer(), 29);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 10);
  EXPECT_EQ(earth->earthModel, eng::ObjectRef(*earthModel));
  // The samples fall around a routine that takes one marker at 0.6, 0.8 and 1.0 s: nothing at
  // 0.58, the first at 0.62, the second at 0.82. At 1.02 the hornet's marker has been hidden
  // rather than grown, and the caption follows after the last marker.
  fixture.runSeconds(0.58);
  EXPECT_FALSE(antPointers[0]->isGrowing);
  EXPECT_EQ(antMarker->layer(), 0);
  fixture.runSeconds(0.04);
  EXPECT_TRUE(antPointers[0]->isGrowing);
  EXPECT_FALSE(antPointers[1]->isGrowing);
  EXPECT_EQ(antMarker->layer(), 31);
  EXPECT_EQ(hornetMarker->layer(), 0);  // reached after the ant's pointers
  fixture.runSeconds(0.2);
  EXPECT_TRUE(antPointers[1]->isGrowing);
  EXPECT_EQ(antPointers[1]->sceneObject().layer(), 31);
  EXPECT_NE(caption->spriteName, "AntWorldMap");
  fixture.runSeconds(0.2);
  EXPECT_EQ(hornetMarker->layer(), 29);
  EXPECT_FALSE(hornetPointer->isGrowing);
  EXPECT_EQ(caption->spriteName, "AntWorldMap");
  auto* fade = caption->sceneObject().getComponent<ui::TweenAlpha>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->to, 1);
  EXPECT_FLOAT_EQ(fade->duration, 2);
  // The globe turns towards the target a little each frame.
  glm::quat target = eng::eulerDegreesToQuat(glm::vec3(0, 1.18f, 0) * eng::kRad2Deg);
  // 1.18 radians are about 67.6 degrees and the globe starts unrotated, so a remainder under 40
  // shows that it has turned by more than 27 degrees.
  EXPECT_LT(glm::angle(glm::inverse(globe->transform().localRotation()) * target),
            glm::radians(40.f));
}

TEST_F(EarthControllerTest, HidingWithinSixTenthsOfASecondShowsNoMarkerPointerOrCaption) {
  earth->OnShowLocation("Ant", -0.51f, -0.4f, 0.44f);
  fixture.runSeconds(0.5);
  // At 0.5 s the routine is still in its first wait, so cancelling here must prevent all its later
  // steps; the 2 s that follow would cover the whole sequence.
  earth->OnHideLocation("Ant");
  EXPECT_FALSE(earth->pointerRoutineRunning());
  fixture.runSeconds(2);
  for (GrowPointer* p : antPointers) EXPECT_FALSE(p->isGrowing);
  EXPECT_EQ(antMarker->layer(), 29);
  EXPECT_EQ(caption->spriteName, "");
  // Hiding undoes the exchange: the creature returns to 31, the earth model to 29, the near plane
  // to 0.01, and the stored angles are cleared.
  EXPECT_EQ(ant->layer(), 31);
  EXPECT_EQ(earthModel->layer(), 29);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
  EXPECT_FALSE(earth->isRunning);
  EXPECT_EQ(earth->locationDetails, glm::vec3(0.0f));
}

TEST_F(EarthControllerTest, HidingMidwayStopsThePointersThatAreLeft) {
  earth->OnShowLocation("Ant", 0, 0, 0);
  // 0.7 s lies between the first pointer's start at 0.6 and the second's at 0.8, so hiding has to
  // stop one that is growing and keep the other from starting.
  fixture.runSeconds(0.7);
  earth->OnHideLocation("Ant");
  fixture.runSeconds(1);
  EXPECT_FALSE(antPointers[0]->isGrowing);
  EXPECT_FALSE(antPointers[1]->isGrowing);
  EXPECT_EQ(caption->spriteName, "");
}

}  // namespace
}  // namespace arbook
