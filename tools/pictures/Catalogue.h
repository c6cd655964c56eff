#pragma once
// What the app frame looks up, per language: the captions of the help pictures, buttons, covers,
// instructions and the language atlases' sprites.
#include <string>
#include <vector>

namespace arbook::pictures {

struct Caption {
  std::string name;  // picture or sprite name
  std::string text;  // what it says, in the language
};

struct Language {
  std::string name;                  // engine language name: "English", "French", "Korean"
  std::string typeface;              // file of the face that draws it
  std::vector<Caption> help;         // Text/<L>/Default/Help/<name>
  std::vector<Caption> buttons;      // Text/<L>/Default/Buttons/<name>
  std::string cover;                 // Covers/<L>/Default/Cover
  std::vector<Caption> menuSprites;  // Wayfarer_TEXT/<L>/Default/Wayfarer_<L>, sprite <name>_<L>
  std::vector<Caption> hotSpots;     // Wayfarer_TEXT/<L>/Default/HotSpots_<L>
  std::string instructions;          // Text/Instructions/<L>/<country>/Instructions
  std::string instructionsCountry;   // the country folder of the instructions
};

std::vector<Language> languages();

extern const char* const kLatinFace;
extern const char* const kHangulFace;

}  // namespace arbook::pictures
