/*
 * Converts a character record to and from JSON in two forms. The stored form has seven keys and
 * tolerates bad input by falling back to defaults. The component field form builds on it, adds the
 * scale and the two flags, and throws when it is not given an object.
 */
#include "battle/Parameters.h"

#include <sstream>

#include "platform/engine/Log.h"

namespace arbook {

namespace {

// Leaves the target as it was when the key is absent or its value is of another kind, so the
// record's default survives. Numbers are converted to the field's type: 2.7 read into an int gives
// 2.
template <class T>
void readIf(const nlohmann::json& json, const char* key, T& into) {
  auto it = json.find(key);
  if (it == json.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) into = it->get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) into = it->get<bool>();
  } else {
    if (it->is_number()) into = it->get<T>();
  }
}

}  // namespace

nlohmann::ordered_json Parameters::ToJsonDocument() const {
  nlohmann::ordered_json ordered;  // written in this order
  ordered["characterName"] = characterName;
  ordered["characterThumbPath"] = characterThumbPath;
  ordered["speed"] = speed;
  ordered["strength"] = strength;
  ordered["weight"] = weight;
  ordered["health"] = health;
  ordered["playerNumber"] = playerNumber;
  return ordered;
}

Parameters Parameters::FromJsonDocument(const nlohmann::json& json) {
  Parameters p;
  if (!json.is_object()) return p;
  readIf(json, "characterName", p.characterName);
  readIf(json, "characterThumbPath", p.characterThumbPath);
  readIf(json, "speed", p.speed);
  readIf(json, "strength", p.strength);
  readIf(json, "weight", p.weight);
  readIf(json, "health", p.health);
  readIf(json, "playerNumber", p.playerNumber);
  return p;
}

Parameters Parameters::FromJsonDocument(const std::string& jsonText) {
  if (jsonText.empty()) return Parameters();
  // The false argument turns exceptions off, so malformed text comes back as a discarded value
  // that can be tested below.
  nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded()) {
    eng::Log::error("Character parameters are not valid JSON, using the defaults: " +
                    jsonText.substr(0, 80));
    return Parameters();
  }
  return FromJsonDocument(parsed);
}

std::string Parameters::ToString() const {
  std::ostringstream out;
  out << "CharacterName: " << characterName << " CharacterThumbPath: " << characterThumbPath
      << "\n Strength: " << strength << " Weight: " << weight << " Speed: " << speed;
  return out.str();
}

}  // namespace arbook

eng::Json eng::FieldCodec<arbook::Parameters>::toJson(const arbook::Parameters& p) {
  // Starting from the stored form keeps its seven keys defined in one place.
  Json j = Json::parse(p.ToJsonText());
  j["scaleModelFactor"] = p.scaleModelFactor;
  j["canDie"] = p.canDie;
  j["canFly"] = p.canFly;
  return j;
}

void eng::FieldCodec<arbook::Parameters>::fromJson(const Json& j, arbook::Parameters& p,
                                                   RefContext&) {
  if (!j.is_object()) throw FieldError("character parameters must be a JSON object");
  arbook::Parameters read = arbook::Parameters::FromJsonDocument(j);
  // An absent key falls back to the default, but unlike readIf, value() throws when the key holds
  // an incompatible type.
  read.scaleModelFactor = j.value("scaleModelFactor", read.scaleModelFactor);
  read.canDie = j.value("canDie", read.canDie);
  read.canFly = j.value("canFly", read.canFly);
  // Assigned last, so an exception above leaves the caller's record unchanged.
  p = read;
}
