/*
 * Keeps the look of one customisable robot and applies it to its parts: the variant shown, the
 * colours, and whether horn and wings are on. The current... fields are the shared state:
 * ChangeObject, ChangeColor and EnableSwitchObject update them along with the scene, ToJSON writes
 * them out and FromJSON restores them. Awake registers the object with the SaveSceneManager and
 * OnDisable takes it off again. Slot values that can't be used are noted in skipped_ while loading
 * goes on.
 */
#include "builder/SaveItem.h"

#include <algorithm>
#include <cmath>

#include "battle/AbstractCharacter.h"
#include "builder/GUIControllerCustomize.h"
#include "builder/SaveSceneManager.h"
#include "builder/SaveSlotReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/render/Renderer.h"

namespace arbook {

namespace {

// Instances of templates carry a 7-character suffix ("(Clone)") after the template's name.
constexpr std::size_t kInstanceSuffix = 7;

// The cut is worked out from length, which may belong to another name. "Robot(Clone)" with 12
// gives "Robot"; a length of 7 or less gives an empty text. The suffix itself isn't checked, so
// the name is expected to carry one.
std::string withoutInstanceSuffix(const std::string& name, std::size_t length) {
  return name.substr(
      0, std::min(name.size(), length > kInstanceSuffix ? length - kInstanceSuffix : 0));
}

// An index out of range gives an empty reference, which ApplyColor and readDesignedColor pass
// over, so callers needn't check it first.
eng::ObjectRef at(const std::vector<eng::ObjectRef>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(index)];
}

// The colour of the first material of the first renderer below obj, when there is one.
void readDesignedColor(const eng::ObjectRef& obj, eng::Color& color) {
  // color keeps its value when the object, its renderer or the material is missing.
  eng::SceneObject* o = obj.get();
  if (!o) return;
  auto* renderer = o->getComponentInChildren<eng::Renderer>(true);
  if (!renderer) return;
  const std::vector<eng::MaterialPtr> materials = renderer->renderedMaterials();
  if (!materials.empty() && materials.front()) color = materials.front()->color;
}

}  // namespace

void SaveItem::Awake() {
  if (SaveSceneManager* manager = SaveSceneManager::Instance()) manager->Register(*this);
  computeRootName();
  // Stays empty in a scene without the panel; loadCustomised then leaves out the buttons.
  guiControllerCustomize = eng::Ref<GUIControllerCustomize>(GUIControllerCustomize::inScene());
}

// Again once the object has its final name: an instance of a template is named after it was
// woken.
void SaveItem::Start() {
  computeRootName();
}

void SaveItem::computeRootName() {
  eng::SceneObject& root = transform().root().sceneObject();
  // The text comes from this object's name, the length from the root's. For an object that is its
  // own root the two agree, and "Robot(Clone)" gives "Robot".
  rootName = withoutInstanceSuffix(sceneObject().name(), root.name().size());
}

void SaveItem::OnDisable() {
  // Once the manager is being destroyed there is nothing left to unregister from, so it isn't
  // asked for.
  if (SaveSceneManager::IsDestroying()) return;
  if (SaveSceneManager* manager = SaveSceneManager::Instance()) manager->Unregister(*this);
}

nlohmann::ordered_json SaveItem::ToJSON() const {
  // An ordered object keeps the keys in the order they are added here.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  const std::string& name = sceneObject().name();
  if (isPrefab) {
    j["isPrefab"] = true;
    // An instance named "Robot(Clone)" is saved with that as its name and "Robot" as its prefab.
    j["prefab"] = withoutInstanceSuffix(name, name.size());
  }
  j["name"] = name;
  j["body"] = currentBody;
  // This key must be written for each object: FromJSON takes its presence as the sign of a
  // customised robot. The keys "mane" and "mark" stand for the hairs and tattoo fields.
  j["mane"] = currentHairs;
  j["tail"] = currentTail;
  j["eyes"] = currentEyesTexture;
  j["mark"] = currentTattooTexture;
  j["bodyColor"] = colorToJson(currentBodyColor);
  j["maneColor"] = colorToJson(currentHairsColor);
  j["tailColor"] = colorToJson(currentTailColor);
  j["eyesColor"] = colorToJson(currentEyesColor);
  j["markColor"] = colorToJson(currentTattooColor);
  j["horn"] = currentHorn;
  j["wings"] = currentWings;
  j["hornColor"] = colorToJson(currentHornColor);
  j["wingsColor"] = colorToJson(currentWingsColor);
  writePose(j);
  return j;
}

void SaveItem::FromJSON(const nlohmann::json& json) {
  if (!json.is_object()) return;
  // An empty name is passed over without a note; one that isn't a text is noted. Either way the
  // object keeps the name it has.
  if (auto name = json.find("name"); name != json.end()) {
    if (name->is_string() && !name->get<std::string>().empty())
      sceneObject().setName(name->get<std::string>());
    else if (!name->is_string())
      skipped_.push_back("\"name\" is not a text: " + name->dump());
  }
  // A slot without "mane" holds no customised look yet, so the designed one is taken over instead.
  if (json.contains("mane"))
    loadCustomised(json);
  else
    loadOriginal();
  readPose(json);
}

// Where the reader placed the object: its local position, rotation and scale, after the parts.
void SaveItem::writePose(nlohmann::ordered_json& j) const {
  const eng::Transform& t = transform();
  const glm::vec3 p = t.localPosition(), s = t.localScale();
  const glm::quat r = t.localRotation();
  j["position"] = {p.x, p.y, p.z};
  // Stored as x, y, z, w; readPose relies on this order.
  j["rotation"] = {r.x, r.y, r.z, r.w};
  j["scale"] = {s.x, s.y, s.z};
}

void SaveItem::readPose(const nlohmann::json& json) {
  // True only when the key holds exactly count finite numbers, each smaller than a million in
  // size. A missing key is no error and isn't noted. After a failure out may be partly filled, so
  // it is used only on true.
  auto numbers = [&](const char* key, std::size_t count, float* out) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    bool sound = it->is_array() && it->size() == count;
    for (std::size_t i = 0; sound && i < count; ++i) {
      sound = (*it)[i].is_number() && std::isfinite((*it)[i].get<double>()) &&
              std::abs((*it)[i].get<double>()) < 1e6;
      if (sound) out[i] = (*it)[i].get<float>();
    }
    if (!sound)
      skipped_.push_back(std::string("\"") + key + "\" is not " + std::to_string(count) +
                         " numbers: " + it->dump());
    return sound;
  };
  float v[4];
  if (numbers("position", 3, v)) transform().setLocalPosition({v[0], v[1], v[2]});
  if (numbers("scale", 3, v)) transform().setLocalScale({v[0], v[1], v[2]});
  if (numbers("rotation", 4, v)) {
    // The quaternion constructor takes w first while the slot has it last: [0, 0, 0, 1] becomes
    // (1, 0, 0, 0), no turn. Normalizing divides by the length, hence the test against nearly
    // zero; [0, 0, 0, 2] passes and also ends as no turn.
    const glm::quat r(v[3], v[0], v[1], v[2]);
    if (glm::length(r) > 1e-6f)
      transform().setLocalRotation(glm::normalize(r));
    else
      skipped_.push_back("\"rotation\" is no rotation");
  }
}

// Returns the slot's index if the list has it, or -1 for "keep the current one". With three
// choices 0 to 2 pass, while 3 is noted in skipped_ and gives -1.
int SaveItem::checkedIndex(const nlohmann::json& json, const char* key, std::size_t listSize) {
  int index = -1;
  if (!readSlotInt(json, key, index, skipped_)) return -1;
  if (index >= 0 && static_cast<std::size_t>(index) < listSize) return index;
  skipped_.push_back(std::string("\"") + key + "\" " + std::to_string(index) +
                     " is not one of the " + std::to_string(listSize) + " choices; kept as it was");
  return -1;
}

void SaveItem::loadCustomised(const nlohmann::json& json) {
  eng::Log::info("Loading robot");
  // These colours come before the parts, because showing a variant repaints the robot with the
  // current colours. Horn and wings colours can follow later, as EnableSwitchObject paints them.
  readSlotColor(json, "bodyColor", currentBodyColor, skipped_);
  readSlotColor(json, "maneColor", currentHairsColor, skipped_);
  readSlotColor(json, "tailColor", currentTailColor, skipped_);
  readSlotColor(json, "eyesColor", currentEyesColor, skipped_);
  readSlotColor(json, "markColor", currentTattooColor, skipped_);
  // A refused index leaves currentBody alone, and the variant is still shown again, so scene and
  // field agree. The other parts work the same way.
  if (int i = checkedIndex(json, "body", bodies.size()); i >= 0) currentBody = i;
  FindObjectHideOthers(bodies, currentBody);
  if (int i = checkedIndex(json, "mane", hairs.size()); i >= 0) currentHairs = i;
  FindObjectHideOthers(hairs, currentHairs);
  if (int i = checkedIndex(json, "tail", tails.size()); i >= 0) currentTail = i;
  FindObjectHideOthers(tails, currentTail);
  if (int i = checkedIndex(json, "eyes", eyesTextures.size()); i >= 0) currentEyesTexture = i;
  FindTextureHideOthers(eyesTextures, currentEyesTexture, eyes);
  if (int i = checkedIndex(json, "mark", tattooTextures.size()); i >= 0) currentTattooTexture = i;
  FindTextureHideOthers(tattooTextures, currentTattooTexture, tattoo);
  readSlotColor(json, "hornColor", currentHornColor, skipped_);
  readSlotColor(json, "wingsColor", currentWingsColor, skipped_);
  // Starts from the current state, which stands unless the slot supplies another value.
  int flag = currentHorn;
  readSlotInt(json, "horn", flag, skipped_);
  EnableSwitchObject(E_ObjectType::HORN, IntToBool(flag));
  flag = currentWings;
  readSlotInt(json, "wings", flag, skipped_);
  EnableSwitchObject(E_ObjectType::WINGS, IntToBool(flag));
  // Comes after the switches, since the buttons are set from the values EnableSwitchObject has
  // just stored.
  if (GUIControllerCustomize* menu = guiControllerCustomize.get()) {
    menu->SetWingsButton(IntToBool(currentWings));
    menu->SetHornButton(IntToBool(currentHorn));
  }
}

void SaveItem::loadOriginal() {
  eng::Log::info("The robot is at its original state, first save!");
  // The designed colours must be read before the calls below, which paint the materials with the
  // current colours; read later, they would return that paint.
  readDesignedColor(at(bodies, 0), currentBodyColor);
  readDesignedColor(at(hairs, 0), currentHairsColor);
  readDesignedColor(at(tails, 0), currentTailColor);
  readDesignedColor(eyes, currentEyesColor);
  readDesignedColor(horn, currentHornColor);
  readDesignedColor(wings, currentWingsColor);
  EnableSwitchObject(E_ObjectType::HORN, false);
  EnableSwitchObject(E_ObjectType::WINGS, false);
  // All three indices are set before the first variant is shown, because each of those calls
  // repaints the parts the indices point to.
  currentBody = currentHairs = currentTail = 0;
  FindObjectHideOthers(bodies, 0);
  FindObjectHideOthers(hairs, 0);
  FindObjectHideOthers(tails, 0);
  currentEyesTexture = currentTattooTexture = 0;
  FindTextureHideOthers(eyesTextures, 0, eyes);
  FindTextureHideOthers(tattooTextures, 0, tattoo);
}

// The index is stored before the part is shown, as the repaint looks it up. It is stored unchecked
// and later saved, so callers must pass one from the part's list. Horn and wings have no variants
// and go through EnableSwitchObject.
void SaveItem::ChangeObject(int objectIndex, E_ObjectType componentType) {
  switch (componentType) {
    case E_ObjectType::BODY:
      currentBody = objectIndex;
      FindObjectHideOthers(bodies, objectIndex);
      break;
    case E_ObjectType::MANE:
      currentHairs = objectIndex;
      FindObjectHideOthers(hairs, objectIndex);
      break;
    case E_ObjectType::TAIL:
      currentTail = objectIndex;
      FindObjectHideOthers(tails, objectIndex);
      break;
    case E_ObjectType::EYES:
      currentEyesTexture = objectIndex;
      FindTextureHideOthers(eyesTextures, objectIndex, eyes);
      break;
    case E_ObjectType::MARK:
      currentTattooTexture = objectIndex;
      FindTextureHideOthers(tattooTextures, objectIndex, tattoo);
      break;
    default:
      break;
  }
}

// For body, mane and tail only the current variant is painted. Another one gets the kept colour
// when it is shown, through the repaint in FindObjectHideOthers.
void SaveItem::ChangeColor(eng::Color color, E_ObjectType componentType) {
  switch (componentType) {
    case E_ObjectType::BODY:
      currentBodyColor = color;
      ApplyColor(at(bodies, currentBody), color);
      break;
    case E_ObjectType::MANE:
      currentHairsColor = color;
      ApplyColor(at(hairs, currentHairs), color);
      break;
    case E_ObjectType::TAIL:
      currentTailColor = color;
      ApplyColor(at(tails, currentTail), color);
      break;
    case E_ObjectType::EYES:
      currentEyesColor = color;
      ApplyColor(eyes, color);
      break;
    case E_ObjectType::MARK:
      currentTattooColor = color;
      ApplyColor(tattoo, color);
      break;
    case E_ObjectType::HORN:
      currentHornColor = color;
      ApplyColor(horn, color);
      break;
    case E_ObjectType::WINGS:
      currentWingsColor = color;
      ApplyColor(wings, color);
      break;
    case E_ObjectType::PAINT:
      break;
  }
}

// Takes only HORN and WINGS. The state is stored even if the part's object is missing, so it still
// gets saved.
void SaveItem::EnableSwitchObject(E_ObjectType componentType, bool enable) {
  if (componentType != E_ObjectType::HORN && componentType != E_ObjectType::WINGS) return;
  const bool isHorn = componentType == E_ObjectType::HORN;
  (isHorn ? currentHorn : currentWings) = enable ? 1 : 0;
  if (eng::SceneObject* part = (isHorn ? horn : wings).get()) part->setActive(enable);
  // Both are painted whichever was switched, so a part that comes on has its kept colour.
  ApplyColor(horn, currentHornColor);
  ApplyColor(wings, currentWingsColor);
  // Wings also decide whether the character can fly; the horn has no such effect.
  if (!isHorn)
    if (auto* character = getComponent<AbstractCharacter>())
      character->parameters().canFly = enable;
}

// Shows the variant at objectIndex and hides the rest: of three, index 1 gives off, on, off and
// true. Index 3 hides all of them, skips the repaint and returns false.
bool SaveItem::FindObjectHideOthers(const std::vector<eng::ObjectRef>& list, int objectIndex) {
  bool found = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool shown = static_cast<int>(i) == objectIndex;
    if (eng::SceneObject* variant = list[i].get()) variant->setActive(shown);
    found = found || shown;
  }
  if (found) applyAllColors();
  return found;
}

// Goes by the current indices and colours, so callers update those first.
void SaveItem::applyAllColors() {
  ApplyColor(at(bodies, currentBody), currentBodyColor);
  ApplyColor(at(hairs, currentHairs), currentHairsColor);
  ApplyColor(at(tails, currentTail), currentTailColor);
  ApplyColor(tattoo, currentTattooColor);
  ApplyColor(eyes, currentEyesColor);
  ApplyColor(horn, currentHornColor);
  ApplyColor(wings, currentWingsColor);
}

// Nothing is hidden here: eyes and mark are one object each, and the variant is a texture swapped
// on its material. An index out of range or a missing material leaves the old texture and returns
// false.
bool SaveItem::FindTextureHideOthers(const std::vector<std::string>& texList, int textureIndex,
                                     eng::ObjectRef obj) {
  if (textureIndex < 0 || textureIndex >= static_cast<int>(texList.size())) return false;
  eng::SceneObject* o = obj.get();
  auto* renderer = o ? o->getComponentInChildren<eng::Renderer>(true) : nullptr;
  if (!renderer || !renderer->material()) return false;
  const std::string& path = texList[static_cast<std::size_t>(textureIndex)];
  renderer->material()->setTexture(eng::Material::kMainTex, eng::Resources::loadTexture(path),
                                   path);
  return true;
}

// All materials found get the same colour, so differences between the materials of one part are
// lost.
void SaveItem::ApplyColor(eng::ObjectRef obj, eng::Color color) {
  eng::SceneObject* o = obj.get();
  if (!o) return;
  for (eng::Renderer* renderer : o->getComponentsInChildren<eng::Renderer>(true))
    for (const std::shared_ptr<eng::Material>& material : renderer->materials())
      material->color = color;
}

// The fields scene data can set. The panel reference and the skipped_ notes are left out, being
// filled at run time.
REGISTER_COMPONENT(
    SaveItem, field("isPrefab", &SaveItem::isPrefab), field("bodies", &SaveItem::bodies),
    field("hairs", &SaveItem::hairs), field("tails", &SaveItem::tails),
    field("eyes", &SaveItem::eyes), field("tattoo", &SaveItem::tattoo),
    field("eyesTextures", &SaveItem::eyesTextures),
    field("tattooTextures", &SaveItem::tattooTextures), field("horn", &SaveItem::horn),
    field("wings", &SaveItem::wings), field("currentBody", &SaveItem::currentBody),
    field("currentHairs", &SaveItem::currentHairs), field("currentTail", &SaveItem::currentTail),
    field("currentEyesTexture", &SaveItem::currentEyesTexture),
    field("currentTattooTexture", &SaveItem::currentTattooTexture),
    field("currentHorn", &SaveItem::currentHorn), field("currentWings", &SaveItem::currentWings),
    field("currentBodyColor", &SaveItem::currentBodyColor),
    field("currentHairsColor", &SaveItem::currentHairsColor),
    field("currentTailColor", &SaveItem::currentTailColor),
    field("currentEyesColor", &SaveItem::currentEyesColor),
    field("currentTattooColor", &SaveItem::currentTattooColor),
    field("currentHornColor", &SaveItem::currentHornColor),
    field("currentWingsColor", &SaveItem::currentWingsColor),
    field("rootName", &SaveItem::rootName));

}  // namespace arbook
