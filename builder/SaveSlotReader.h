#pragma once
// Reading and writing the text of a save slot: a JSON array with one object per saved item. A slot
// may have been cut short by a crash while it was written, edited by hand or written by another
// version, so reading never throws: it keeps every whole element it can recover and tells what it
// left out.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"

namespace arbook {

struct SaveSlotContents {
  std::vector<nlohmann::json> elements;  // the slot's objects, in order
  std::vector<std::string> skipped;      // one line per thing left out
};

// The elements of a slot's text. A text cut short keeps the elements that were complete; a text
// that is no JSON array, or elements that are no objects, are reported and left out.
SaveSlotContents readSaveSlot(std::string_view text);

// A colour object {"r", "g", "b", "a"}: components that are 0 are left out.
nlohmann::ordered_json colorToJson(const eng::Color& color);
// The colour object under `key` into `out`: a missing component reads as 0, a component outside
// 0..1 is brought into that range (and reported). A value that is no object, or a component that is
// no number, is reported and nothing is read; a missing key reads nothing either.
bool readSlotColor(const nlohmann::json& element, std::string_view key, eng::Color& out,
                   std::vector<std::string>& skipped);

// The whole number under `key`, when it is one and fits an int; otherwise `skipped` tells why and
// nothing is read. A missing key is no problem: nothing is read.
bool readSlotInt(const nlohmann::json& element, std::string_view key, int& out,
                 std::vector<std::string>& skipped);

}  // namespace arbook
