#pragma once
// The record of one battle character: identity, model scale, the four combat attributes on a 0-10
// scale and a few flags. The character, its body and its brain share one instance; a copy travels
// between scenes as JSON text in the stored settings ("CharacterName", "Winner", "Loser").
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"

namespace arbook {

class Parameters {
 public:
  std::string characterName;       // template name under "Characters/", also shown to the reader
  std::string characterThumbPath;  // thumbnail under "Characters/Thumbs/"
  float scaleModelFactor = 0.1f;
  float speed = 0;
  float strength = 0;
  float weight = 0;
  float health = 0;
  bool canDie = false;  // false: defeated at health 3 or below, runs away instead of dying
  bool canFly = true;
  int playerNumber = 0;  // 1 or 2 during a match

  // The JSON form carries neither the scale nor the flags: a record read back has their defaults.
  nlohmann::ordered_json ToJsonDocument() const;
  std::string ToJsonText() const { return ToJsonDocument().dump(); }
  // A record with defaults, overwritten by each of the seven keys present in an object; anything
  // that is not a JSON object (an array, empty or malformed text) gives the defaults.
  static Parameters FromJsonDocument(const nlohmann::json& json);
  static Parameters FromJsonDocument(const std::string& jsonText);

  std::string ToString() const;
};

// The character, its body and its brain hold the same record.
using SharedParameters = std::shared_ptr<Parameters>;

}  // namespace arbook

// Field of a component: the record as a JSON object with every field (scene and template data).
template <>
struct eng::FieldCodec<arbook::Parameters> {
  static std::string typeName() { return "character parameters"; }
  static Json toJson(const arbook::Parameters& p);
  static void fromJson(const Json& j, arbook::Parameters& p, RefContext&);
};

template <>
struct eng::FieldCodec<arbook::SharedParameters> {
  static std::string typeName() { return "character parameters"; }
  static Json toJson(const arbook::SharedParameters& p) {
    return p ? FieldCodec<arbook::Parameters>::toJson(*p) : Json(nullptr);
  }
  static void fromJson(const Json& j, arbook::SharedParameters& p, RefContext& refs) {
    auto read = std::make_shared<arbook::Parameters>();
    FieldCodec<arbook::Parameters>::fromJson(j, *read, refs);
    p = std::move(read);
  }
};
