#pragma once
// A saveable, customisable object of the builder: its exchangeable parts (body, mane and tail
// variants; eyes and mark textures; horn and wings switched on or off) and their colours. It
// writes itself as one element of a save slot and reads itself back from one, and applies what the
// customisation panel asks for. It joins the scene's save manager on creation and leaves it when
// disabled.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/E_ObjectType.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace arbook {

class GUIControllerCustomize;

class SaveItem : public eng::Component {
 public:
  bool isPrefab = false;
  std::vector<eng::ObjectRef> bodies;
  std::vector<eng::ObjectRef> hairs;
  std::vector<eng::ObjectRef> tails;
  eng::ObjectRef eyes;
  eng::ObjectRef tattoo;
  std::vector<std::string> eyesTextures;    // resource paths of the selectable eye textures
  std::vector<std::string> tattooTextures;  // and of the mark textures
  eng::ObjectRef horn;
  eng::ObjectRef wings;

  int currentBody = 0;
  int currentHairs = 0;
  int currentTail = 0;
  int currentEyesTexture = 0;
  int currentTattooTexture = 0;
  int currentHorn = 0;
  int currentWings = 0;
  eng::Color currentBodyColor{1.0f};
  eng::Color currentHairsColor{1.0f};
  eng::Color currentTailColor{1.0f};
  eng::Color currentEyesColor{1.0f};
  eng::Color currentTattooColor{1.0f};
  eng::Color currentHornColor{1.0f};
  eng::Color currentWingsColor{1.0f};

  std::string rootName;
  eng::Ref<GUIControllerCustomize> guiControllerCustomize;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // One element of a save slot, fields in the slot's order.
  virtual nlohmann::ordered_json ToJSON() const;
  // Applies one element of a save slot (nothing for a null value). What cannot be read is left as
  // it is and reported in the log.
  virtual void FromJSON(const nlohmann::json& json);

  void ChangeObject(int objectIndex, E_ObjectType componentType);
  void ChangeColor(eng::Color color, E_ObjectType componentType);
  void EnableSwitchObject(E_ObjectType componentType, bool enable);
  static bool IntToBool(int input) { return input != 0; }

  // Shows list[objectIndex] and hides the others; when that variant exists, the part colours are
  // applied again and the answer is true.
  bool FindObjectHideOthers(const std::vector<eng::ObjectRef>& list, int objectIndex);
  // Puts texList[textureIndex] on the first renderer below obj; false when either is missing.
  bool FindTextureHideOthers(const std::vector<std::string>& texList, int textureIndex,
                             eng::ObjectRef obj);
  // Sets the colour on every material of every renderer below obj.
  static void ApplyColor(eng::ObjectRef obj, eng::Color color);

 protected:
  // Lines of what FromJSON could not read since the save manager last cleared them (it logs them).
  std::vector<std::string> skipped_;
  friend class SaveSceneManager;

 private:
  void loadCustomised(const nlohmann::json& json);
  void loadOriginal();
  void computeRootName();
  void applyAllColors();
  void writePose(nlohmann::ordered_json& j) const;
  void readPose(const nlohmann::json& json);
  int checkedIndex(const nlohmann::json& json, const char* key, std::size_t listSize);
};

}  // namespace arbook
