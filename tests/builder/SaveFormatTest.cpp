// Save slots: a round trip through the stored text, a new slot, slots damaged in every way the
// reader may meet, and the pictures and frames the builder places.
#include <gtest/gtest.h>

#include <map>

#include "battle/AbstractCharacter.h"
#include "builder/CharacterCustomize.h"
#include "builder/Item.h"
#include "builder/ItemFrame.h"
#include "builder/SaveItemFrame.h"
#include "builder/SaveSceneManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "tests/builder/BuilderFixture.h"

namespace arbook {
namespace {

using eng::Settings;
using nlohmann::json;
using testing::BuilderFixture;

// Checks that save slots survive being written, read and written again, and that bad slot text
// does as little harm as possible. Tests put text into the settings, then ask the fixture for a
// manager, which loads the slot and lists the objects; Save writes them back. An entry either
// creates an object from a template or customises one already in the scene by name, so designed
// objects have to exist before the manager is asked for. Reloading the scene replaces the objects
// but keeps the settings, which is how round trips are made.
struct SaveFormat : ::testing::Test {
  BuilderFixture b;
  eng::testing::EngineFixture& fx = *b.fx;
  void useSlot(const std::string& slot, const std::string& text) {
    // RobotToLoad stores only the name of the slot; the slot's text lies under that name. Changing
    // both together keeps a test from loading an earlier slot.
    Settings::setString("RobotToLoad", slot);
    Settings::setString(slot, text);
  }
};

TEST_F(SaveFormat, ANewSlotBuildsItsTemplateWithTheDesignedLookAndSavesEveryField) {
  useSlot("RobotSave1", R"([{"prefab":"Robot","isPrefab":true}])");
  SaveSceneManager& manager = b.manager();
  ASSERT_EQ(manager.itemList.size(), 1u);
  SaveItem& robot = *manager.itemList.front();
  EXPECT_EQ(robot.sceneObject().name(), "Robot(Clone)");
  EXPECT_EQ(robot.transform().position(), glm::vec3(0, 0, -13));
  EXPECT_TRUE(fx.logged("The robot is at its original state, first save!"));
  EXPECT_EQ(robot.currentBodyColor, eng::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(robot.currentWingsColor, eng::Color(0.4f, 0.6f, 0.9f, 1));
  EXPECT_TRUE(b.part(robot, "Body0").activeSelf());
  EXPECT_FALSE(b.part(robot, "Body1").activeSelf());
  EXPECT_FALSE(b.part(robot, "Horn").activeSelf());
  EXPECT_FALSE(b.part(robot, "Wings").activeSelf());
  // The root name, eyes and mark are checked only after a frame, while parts and colours above are
  // already right once the manager has loaded.
  fx.runFrames(1);
  EXPECT_EQ(robot.rootName, "Robot");
  EXPECT_EQ(b.drawnTexture(b.part(robot, "Eyes")), "Textures/EyeA");
  EXPECT_EQ(b.drawnTexture(b.part(robot, "Mark")), "Textures/MarkA");

  manager.Save();
  // The ordered variant keeps keys as they stand in the text. The plain json type would sort them
  // and hide a change in their order.
  const nlohmann::ordered_json saved =
      nlohmann::ordered_json::parse(Settings::getString("RobotSave1"));
  ASSERT_EQ(saved.size(), 1u);
  std::vector<std::string> keys;
  for (auto& [key, value] : saved[0].items()) keys.push_back(key);
  const std::vector<std::string> expected = {
      "isPrefab", "prefab",    "name",       "body",      "mane",      "tail",      "eyes",
      "mark",     "bodyColor", "maneColor",  "tailColor", "eyesColor", "markColor", "horn",
      "wings",    "hornColor", "wingsColor", "position",  "rotation",  "scale"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(saved[0]["prefab"], "Robot");
  // The colour parts are floats widened to double when written, so 0.2f appears as
  // 0.20000000298023224. Rounding them on output would change the stored text.
  EXPECT_EQ(saved[0]["bodyColor"].dump(),
            R"({"r":0.20000000298023224,"g":0.4000000059604645,"b":0.6000000238418579,"a":1.0})");
}

TEST_F(SaveFormat, SaveThenLoadGivesTheSameObjectsPartsColoursAndPoses) {
  useSlot("RobotSave2", R"([{"prefab":"Robot","isPrefab":true}])");
  SaveSceneManager& manager = b.manager();
  SaveItem& robot = *manager.itemList.front();
  // Variant 1 differs from the designed 0 for each part, so a value that was not saved would show
  // up after loading.
  robot.ChangeObject(1, E_ObjectType::BODY);
  robot.ChangeObject(1, E_ObjectType::MANE);
  robot.ChangeObject(1, E_ObjectType::TAIL);
  robot.ChangeObject(1, E_ObjectType::EYES);
  robot.ChangeObject(1, E_ObjectType::MARK);
  robot.ChangeColor({1, 0, 0.5f, 1}, E_ObjectType::BODY);
  robot.ChangeColor({0, 1, 0, 1}, E_ObjectType::MANE);
  // The wings are painted while still hidden and switched on afterwards, so the colour has to be
  // kept for a part that is not visible.
  robot.ChangeColor({0.25f, 0.25f, 1, 1}, E_ObjectType::WINGS);
  robot.EnableSwitchObject(E_ObjectType::WINGS, true);
  robot.transform().setLocalPosition({1.5f, 0, -12});
  robot.transform().setLocalEulerAngles({0, 30, 0});
  robot.transform().setLocalScale({1.2f, 1.2f, 1.2f});
  // The statue stands in the scene by design and comes from no template. Its entry must find the
  // existing object by name and not create a second one.
  SaveItem& designed = b.designedRobot("Statue");
  designed.ChangeColor({0.5f, 0.5f, 0.5f, 1}, E_ObjectType::TAIL);
  manager.Save();
  const std::string text = Settings::getString("RobotSave2");

  // A fresh engine on the same stored settings: a scene with the designed statue only.
  Settings::setString("RobotToLoad", "RobotSave2");
  // Loading the scene ends the life of the earlier robot and manager, so their references are not
  // used from here on; only the settings carry over.
  fx.engine().loadSceneNow("Empty");
  SaveItem& statue = b.designedRobot("Statue");
  SaveSceneManager& reloaded = b.manager();
  // Two items mean that the statue was reused and the robot created from its template.
  ASSERT_EQ(reloaded.itemList.size(), 2u);
  SaveItem* copy = nullptr;
  for (auto& item : reloaded.itemList)
    if (item.get() != &statue) copy = item.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(fx.logged("Loading robot"));
  EXPECT_EQ(copy->currentBody, 1);
  EXPECT_TRUE(b.part(*copy, "Body1").activeSelf());
  EXPECT_FALSE(b.part(*copy, "Body0").activeSelf());
  EXPECT_TRUE(b.part(*copy, "Mane1").activeSelf());
  EXPECT_TRUE(b.part(*copy, "Tail1").activeSelf());
  EXPECT_EQ(b.drawnTexture(b.part(*copy, "Eyes")), "Textures/EyeB");
  EXPECT_EQ(b.drawnTexture(b.part(*copy, "Mark")), "Textures/MarkB");
  EXPECT_EQ(b.drawnColor(b.part(*copy, "Body1")), eng::Color(1, 0, 0.5f, 1));
  EXPECT_EQ(b.drawnColor(b.part(*copy, "Mane1")), eng::Color(0, 1, 0, 1));
  EXPECT_TRUE(b.part(*copy, "Wings").activeSelf());
  EXPECT_EQ(b.drawnColor(b.part(*copy, "Wings")), eng::Color(0.25f, 0.25f, 1, 1));
  EXPECT_FALSE(b.part(*copy, "Horn").activeSelf());
  EXPECT_NEAR(glm::distance(copy->transform().localPosition(), glm::vec3(1.5f, 0, -12)), 0, 1e-5);
  // The angle passes through a quaternion and back, so a small tolerance is needed.
  EXPECT_NEAR(copy->transform().localEulerAngles().y, 30, 1e-3);
  EXPECT_NEAR(copy->transform().localScale().x, 1.2f, 1e-6);
  EXPECT_EQ(b.drawnColor(b.part(statue, "Tail0")), eng::Color(0.5f, 0.5f, 0.5f, 1));

  reloaded.Save();
  auto byName = [](const std::string& slot) {
    // Items are matched by name, because their order in the slot may differ after reloading while
    // the content must not. This works as long as names are unique, since a duplicate would
    // replace the earlier entry.
    std::map<std::string, json> out;
    for (const json& e : json::parse(slot)) out[e["name"].get<std::string>()] = e;
    return out;
  };
  EXPECT_EQ(byName(Settings::getString("RobotSave2")), byName(text))
      << "a second round trip changes nothing";
}

TEST_F(SaveFormat, ADamagedSlotLoadsWhatItCanLogsTheRestAndIsNotWrittenOver) {
  // Two designed robots; every case wants RobotA customised (body 1) when it can be, and says
  // what RobotB ends up with.
  const std::string good = R"({"name":"RobotA","body":1,"mane":0,"tail":0,"eyes":0,"mark":0})";
  struct Case {
    const char* name;
    std::string text;
    bool robotACustomised;
    int robotBBody;
    const char* logged;
  };
  // The damage comes at three levels. Text that is no array loads nothing; a bad item is skipped
  // and the others still load; a bad field is dropped while the rest of its item counts. So body 1
  // with a wrong colour still gives body 1, but body 9 leaves RobotB at 0. An item that is cut
  // short is dropped completely, even though its body was readable.
  const Case cases[] = {
      {"cut short in the second item", "[" + good + R"(,{"name":"RobotB","body":1,"ma)", true, 0,
       "cut short"},
      {"not JSON", "not a save at all", false, 0, "not readable JSON"},
      {"an object instead of an array", good, false, 0, "not a JSON array"},
      {"items that are no objects", "[7,\"x\"," + good + "]", true, 0,
       "item 1 is not a JSON object"},
      {"unknown template first", R"([{"prefab":"Dragon","isPrefab":true},)" + good + "]", true, 0,
       "Loading Error! no prefab found!"},
      {"a template path that leaves the templates",
       R"([{"prefab":"../scenes/Empty","isPrefab":true},)" + good + "]", true, 0,
       "Loading Error! no prefab found!"},
      {"unknown object first", R"([{"name":"Ghost","mane":0},)" + good + "]", true, 0,
       "Loading Error! no object named Ghost in scene found!"},
      {"variant out of range", "[" + good + R"(,{"name":"RobotB","body":9,"mane":-1}])", true, 0,
       "\"body\" 9 is not one of the 2 choices"},
      {"number beyond an int", "[" + good + R"(,{"name":"RobotB","body":1e30,"mane":1}])", true, 0,
       "\"body\" is not a whole number"},
      {"wrong types",
       "[" + good + R"(,{"name":"RobotB","body":1,"mane":0,"bodyColor":"red","horn":"yes"}])", true,
       1, "\"bodyColor\" is not a colour object"},
      {"colour out of range",
       "[" + good + R"(,{"name":"RobotB","body":1,"mane":0,"bodyColor":{"r":5,"a":1}}])", true, 1,
       "lies outside 0..1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each case, so a message from an earlier case cannot satisfy this one.
    eng::Log::clear();
    fx.engine().loadSceneNow("Empty");
    // Both robots are built anew in an empty scene before the slot is read, so each case starts
    // from body 0.
    SaveItem& a = b.designedRobot("RobotA");
    SaveItem& robotB = b.designedRobot("RobotB");
    useSlot("RobotSave3", c.text);
    b.manager();
    EXPECT_EQ(a.currentBody, c.robotACustomised ? 1 : 0);
    if (c.robotACustomised) {
      EXPECT_FALSE(b.part(a, "Body0").activeSelf());
    }
    EXPECT_EQ(robotB.currentBody, c.robotBBody);
    // The part on show has to agree with the stored number even when the slot's value was refused.
    EXPECT_TRUE(b.part(robotB, "Body" + std::to_string(robotB.currentBody)).activeSelf());
    EXPECT_TRUE(fx.logged(c.logged));
    // The damaged text must stay exactly as it was, so that nothing in it is lost merely by
    // opening the slot.
    EXPECT_EQ(Settings::getString("RobotSave3"), c.text) << "loading never writes the slot";
  }
}

TEST_F(SaveFormat, AnEmptySlotKeepsTheDesignedScene) {
  SaveItem& robot = b.designedRobot("RobotA");
  // The body is changed before loading, so a loader that reset the robot to defaults would be
  // noticed.
  robot.ChangeObject(1, E_ObjectType::BODY);
  Settings::setString("RobotToLoad", "RobotSave4");
  SaveSceneManager& manager = b.manager();
  EXPECT_TRUE(fx.logged("the save is empty, load the default layout!"));
  EXPECT_EQ(robot.currentBody, 1);
  // Without a slot name, Save has to stop with a message; otherwise it would store the scene under
  // an empty key.
  manager.currentSaving.clear();
  manager.Save();
  EXPECT_TRUE(fx.logged("Saving Error! no save slot chosen"));
  EXPECT_FALSE(Settings::hasKey(""));
}

TEST_F(SaveFormat, WingsSwitchFlightOfABattleCharacterAndTheHornAlone) {
  SaveItem& robot = b.designedRobot("RobotA");
  auto& character = robot.sceneObject().addComponent<CharacterCustomize>();
  // The wings switch reaches the character on the same object at once: no manager and no frame are
  // needed for canFly to change.
  robot.EnableSwitchObject(E_ObjectType::WINGS, false);
  EXPECT_FALSE(character.parameters().canFly);
  EXPECT_FALSE(b.part(robot, "Wings").activeSelf());
  robot.EnableSwitchObject(E_ObjectType::HORN, true);
  EXPECT_TRUE(b.part(robot, "Horn").activeSelf());
  EXPECT_FALSE(character.parameters().canFly) << "the horn does not make it fly";

  Settings::setString("RobotToLoad", "RobotSave5");
  // The horn was switched on above, so the 0 in the slot shows that loading also turns parts off,
  // while the wings value turns flight back on.
  Settings::setString("RobotSave5", R"([{"name":"RobotA","mane":0,"wings":1,"horn":0}])");
  b.manager();
  EXPECT_TRUE(character.parameters().canFly);
  EXPECT_TRUE(b.part(robot, "Wings").activeSelf());
  EXPECT_FALSE(b.part(robot, "Horn").activeSelf());
  EXPECT_EQ(robot.currentWings, 1);
}

TEST_F(SaveFormat, PicturesTakeTheirProportionsAndFramesKeepTheirColour) {
  struct Case {
    const char* picture;
    float multiplier;
    glm::vec3 scale;
  };
  // The shorter side gets the multiplier and the longer one follows the picture's proportions,
  // with a depth of 0.2. A picture twice as wide as high gives 2 by 1, and with multiplier 1.5 it
  // gives 3 by 1.5.
  for (const Case& c :
       {Case{"Pictures/Wide", 1, {2, 1, 0.2f}}, Case{"Pictures/Tall", 1, {1, 2, 0.2f}},
        Case{"Pictures/Wide", 1.5f, {3, 1.5f, 0.2f}}}) {
    SCOPED_TRACE(c.picture);
    auto& item = fx.add<Item>("Picture");
    item.sizeMultiplier = c.multiplier;
    item.SetItem(eng::Resources::loadTexture(c.picture), c.picture);
    EXPECT_EQ(item.transform().localScale(), c.scale);
    EXPECT_EQ(item.texturePath, c.picture);
  }
  auto& empty = fx.add<Item>("NoPicture");
  // Without a picture there are no proportions to take, so the scale stays at 1 and a message is
  // logged.
  empty.SetItem(nullptr, "Pictures/Missing");
  EXPECT_EQ(empty.transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(fx.logged("no picture to show"));

  useSlot("RobotSave6", R"([{"prefab":"FramedPicture","isPrefab":true}])");
  SaveSceneManager& manager = b.manager();
  ASSERT_EQ(manager.itemList.size(), 1u);
  eng::SceneObject& placed = manager.itemList.front()->sceneObject();
  auto* frame = placed.getComponent<ItemFrame>();
  frame->SetItem(eng::Resources::loadTexture("Pictures/Wide"), "Pictures/Wide");
  // Choosing a picture must not touch the frame's colour, which is still the default until it is
  // set below.
  EXPECT_EQ(frame->color, ItemFrame::defaultFrameColor);
  frame->SetColorFrame({0.5f, 0.5f, 0.5f, 1});
  manager.Save();
  // The two closing braces belong to the search: the first ends the colour and the second the
  // object around it, so colour has to be the last field there.
  EXPECT_NE(Settings::getString("RobotSave6").find(R"("color":{"r":0.5,"g":0.5,"b":0.5,"a":1.0}})"),
            std::string::npos);

  // The picture placed above goes away with its scene, so the colour found afterwards can only
  // come from the stored slot.
  fx.engine().loadSceneNow("Empty");
  SaveSceneManager& reloaded = b.manager();
  ASSERT_EQ(reloaded.itemList.size(), 1u);
  auto* back = reloaded.itemList.front()->sceneObject().getComponent<ItemFrame>();
  EXPECT_EQ(back->color, eng::Color(0.5f, 0.5f, 0.5f, 1));
  // The stored value alone is not enough: the frame must also be drawn in the loaded colour.
  EXPECT_EQ(b.drawnColor(*back->frame), eng::Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace arbook
