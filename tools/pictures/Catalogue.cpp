/*
 * Holds the fixed wording of the app in three languages, together with the typeface file that
 * draws each. One function builds the whole table and returns it by value, so a caller can change
 * its copy without affecting others. Caption names are lookup keys and stay the same in every
 * language; only the texts beside them are translated.
 */
#include "Catalogue.h"

namespace arbook::pictures {

// Including the header matters here: its extern declarations give these constants external
// linkage, without which other source files could not link to them. The paths are absolute, so the
// fonts must be installed at these places on the machine that draws the pictures.
const char* const kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kHangulFace = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// Values are matched to the members of Language by position alone. The caption lists share one
// type, so swapping two of them, say help and buttons, would still compile and put the texts under
// the wrong pictures. A new member needs a value at the same place in each language.
std::vector<Language> languages() {
  Language english{"English",
                   kLatinFace,
                   {{"FlyLand", "Tap the wings to fly, tap again to land"},
                    {"DualMode", "Two readers, two books: battle over the local network"},
                    {"General", "Point the camera at a creature page of the book"},
                    {"vr", "Put the phone in a viewer for the VR view"},
                    {"TapBug", "Tap the creature to see what it does"},
                    {"Screenshot", "Tap the camera to take a snapshot"},
                    {"HelpMenu", "Scan the book, read the instructions or try the free sample"}},
                   {{"Exit", "Exit"}, {"SaveAndExit", "Save and exit"}},
                   "Creatures of the Garden",
                   {{"instructions", "How to"},
                    {"lifesize", "Life size"},
                    {"dualuser", "Two players"},
                    {"customize", "Customise"}},
                   {{"Head", "Head"},
                    {"Thorax", "Thorax"},
                    {"Abdomen", "Abdomen"},
                    {"Wings", "Wings"},
                    {"Legs", "Legs"},
                    {"Antennae", "Antennae"}},
                   "Hold the camera over a page until the creature appears",
                   "Default"};
  // The accented letters take more than one byte in UTF-8, so lengths in bytes are not lengths in
  // characters: "Tête" is four letters but five bytes. Keep this source saved as UTF-8.
  Language french{
      "French",
      kLatinFace,
      {{"FlyLand", "Touchez les ailes pour voler, encore pour atterrir"},
       {"DualMode", "Deux lecteurs, deux livres : combat sur le réseau local"},
       {"General", "Dirigez l'appareil photo vers une page de créature"},
       {"vr", "Placez le téléphone dans un casque pour la vue RV"},
       {"TapBug", "Touchez la créature pour voir ce qu'elle fait"},
       {"Screenshot", "Touchez l'appareil photo pour prendre une photo"},
       {"HelpMenu", "Scannez le livre, lisez les instructions ou essayez l'extrait gratuit"}},
      {{"Exit", "Quitter"}, {"SaveAndExit", "Enregistrer et quitter"}},
      "Les créatures du jardin",
      {{"instructions", "Mode d'emploi"},
       {"lifesize", "Taille réelle"},
       {"dualuser", "Deux joueurs"},
       {"customize", "Personnaliser"}},
      {{"Head", "Tête"},
       {"Thorax", "Thorax"},
       {"Abdomen", "Abdomen"},
       {"Wings", "Ailes"},
       {"Legs", "Pattes"},
       {"Antennae", "Antennes"}},
      "Tenez l'appareil au-dessus d'une page jusqu'à ce que la créature apparaisse",
      "FR"};
  // This entry names the Hangul face, which also has to draw the Latin letters and digits mixed
  // into the texts, such as "VR" and "2".
  Language korean{"Korean",
                  kHangulFace,
                  {{"FlyLand", "날개를 누르면 날고, 한 번 더 누르면 내려앉아요"},
                   {"DualMode", "두 사람, 두 권의 책: 로컬 네트워크에서 대결하세요"},
                   {"General", "책의 생물 페이지에 카메라를 비추세요"},
                   {"vr", "VR 보기를 하려면 휴대폰을 뷰어에 넣으세요"},
                   {"TapBug", "생물을 누르면 무엇을 하는지 볼 수 있어요"},
                   {"Screenshot", "카메라를 눌러 사진을 찍으세요"},
                   {"HelpMenu", "책을 스캔하거나, 설명서를 읽거나, 무료 샘플을 사용해 보세요"}},
                  {{"Exit", "나가기"}, {"SaveAndExit", "저장하고 나가기"}},
                  "정원의 생물들",
                  {{"instructions", "사용 방법"},
                   {"lifesize", "실제 크기"},
                   {"dualuser", "2인 플레이"},
                   {"customize", "꾸미기"}},
                  {{"Head", "머리"},
                   {"Thorax", "가슴"},
                   {"Abdomen", "배"},
                   {"Wings", "날개"},
                   {"Legs", "다리"},
                   {"Antennae", "더듬이"}},
                  "생물이 나타날 때까지 페이지 위에 카메라를 대고 있으세요",
                  "KR"};
  return {english, french, korean};
}

}  // namespace arbook::pictures
