// make_quiz_content CONTENT_DIR: makes every creature's quiz from its table in questions/ (four
// levels of six questions, the right answer of each as data) and the words of each language in
// words.json: the question, answer and icon pictures and the answer keys under Text/, the quiz
// panel's pictures under Quiz/ and Text/<language>/Default/Quiz/Various/, and the certificates
// under StreamingAssets/. Creature k of the list (in the order of CREATURES below) asks the
// resource levels 4k+1 to 4k+4. Country variants are written where a language's words differ
// for a country (a creature's name, the certificate's country line).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "../markers/PdfWriter.h"
#include "../pictures/AtlasPacker.h"
#include "../pictures/Typeface.h"
#include "Drawings.h"

namespace fs = std::filesystem;
using arbook::pictures::CardStyle;
using arbook::pictures::Typeface;
using nlohmann::json;

namespace {

// The position in this list fixes the level numbers: Beetle, at index 1, gets 5 to 8. Inserting or
// moving a name renumbers the folders of every creature after it, so new names belong at the end.
// Each name is also the stem of its questions file and the key of its table.
const std::vector<std::string> kCreatures = {"Ant",       "Beetle",  "Butterfly",  "Centipede",
                                             "Cockroach", "Cricket", "Hornet",     "Mantis",
                                             "Scorpion",  "Spider",  "StickInsect"};
// The certificate's "24 / 24" and two error messages in writeQuiz spell these numbers out, and
// kLevelColours has one entry a level, so a change here has to be carried there too.
constexpr int kLevels = 4, kQuestions = 6, kAnswers = 4;

// `name` is at once the key into words.json, the key into each table's names and the folder name
// in the output, so the three must be spelled alike. `face` is the path of the font file.
struct Language {
  std::string name;
  std::string face;
};
const std::vector<Language> kLanguages = {
    {"English", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"French", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Korean", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"}};

// A parse error is thrown again with the file's path in front, because the library's own message
// doesn't say which file was bad.
json readJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// Options may be JSON strings or numbers. A string is taken without its quotes, which dump() would
// keep, and a number such as 6 becomes "6".
std::string text(const json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

void writeText(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;  // no line end: the answer key is compared exactly
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The search goes on after the inserted text, so a replacement that contains `from` itself is not
// replaced again without end. `from` must not be empty, as an empty string is found at every
// position.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// ---- the words of one question ----

// The names of a creature in a language, with the country's own where it has some.
json namesOf(const json& table, const std::string& language, const std::string& country) {
  // A copy, so that the country's words laid over it below don't change the table that all
  // languages and countries share. Only the keys a country gives are replaced; the rest keep the
  // language's standard words.
  json names = table.at("names").at(language);
  if (table.contains("countries") && table["countries"].contains(language + "/" + country))
    for (auto& [key, value] : table["countries"][language + "/" + country].items())
      names[key] = value;
  return names;
}

// Everything on a question's pictures that depends on language or country. writeQuiz compares two
// of these with == to decide whether a country needs pictures of its own.
struct Wording {
  std::string question;
  std::vector<std::string> captions;
  bool operator==(const Wording&) const = default;
};

// Splits a value into its leading whole number and the unit key straight after it: "3weeks" would
// give n = 3 and the key "weeks". The unit's entry holds two forms, the first for exactly 1 and
// the second for any other number. A value that doesn't start with a number makes stoi throw.
std::string lifespanCaption(const json& words, const std::string& value) {
  std::size_t used = 0;
  const int n = std::stoi(value, &used);
  const json& units = words.at("time").at(value.substr(used));
  return std::to_string(n) + " " + text(units[n == 1 ? 0 : 1]);
}

// stod is called only to find where the number ends; its result is dropped, so the digits appear
// just as the table writes them. "2.5cm" gives used = 3 and the caption "2.5 cm".
std::string sizeCaption(const std::string& value) {
  std::size_t used = 0;
  std::stod(value, &used);
  return value.substr(0, used) + " " + value.substr(used);
}

// What kind of drawing an answer of the question is.
std::string drawingKind(const json& row) {
  // The kind is used twice: wordingOf picks the caption's source by it, and writeQuiz hands it to
  // the drawing code. A row's own "draw" comes first and overrides whatever the question type
  // implies.
  const std::string ask = row.at("ask");
  if (row.contains("draw")) return row["draw"];
  if (ask == "which" || ask == "sameLegs" || ask == "sameGroup") return "creature";
  if (ask == "legs" || ask == "wings" || ask == "antennae" || ask == "bodyParts" || ask == "eyes")
    return ask;
  if (ask == "legsOneSide" || ask == "twoLegs" || ask == "twoWings") return "count";
  if (ask == "colour" || ask == "size" || ask == "lifespan") return ask;
  // Any other question type, "custom" included, ends up here. Unless the row brings its own
  // captions, each option must then be a key of the language's "things", or the lookup in
  // wordingOf throws.
  return "thing";
}

// Builds the question by filling the {placeholders} of the language's sentence for this question
// type, then one caption for each option in the options' order. Lookups use at(), so a missing
// word throws instead of leaving a gap in a picture.
Wording wordingOf(const json& row, const json& table, const json& tables, const json& words,
                  const std::string& language, const std::string& country) {
  Wording w;
  const json names = namesOf(table, language, country);
  if (row.at("ask") == "custom") {
    // A custom text is used as written, with no placeholders filled in, so a brace in it fails the
    // check further down.
    w.question = row.at("text").at(language);
  } else {
    w.question = words.at("ask").at(row.at("ask").get<std::string>());
    // Each key of the creature's names is a placeholder: the key "name" fills {name}.
    for (auto& [key, value] : names.items())
      w.question = replaceAll(w.question, "{" + key + "}", value);
    const std::string group = table.at("group");
    w.question = replaceAll(w.question, "{groupA}", words.at("groupA").at(group));
    // "groupIs" is optional: a language that leaves it out gets its "groupA" wording for {groupIs}
    // as well.
    const json& is = words.contains("groupIs") ? words["groupIs"] : words["groupA"];
    w.question = replaceAll(w.question, "{groupIs}", is.at(group));
  }
  // A brace still there means a placeholder that neither the names nor the group words could fill.
  // Stopping here keeps the raw placeholder out of the pictures.
  if (w.question.find('{') != std::string::npos)
    throw std::runtime_error(table.at("creature").get<std::string>() + ": no word for " +
                             w.question);
  const std::string kind = drawingKind(row);
  for (std::size_t i = 0; i < row.at("options").size(); ++i) {
    const std::string value = text(row["options"][i]);
    if (row.contains("captions")) {
      // The row's own captions win over every rule below. They are matched to the options by
      // position, so reordering the options means reordering the captions of each language.
      w.captions.push_back(row["captions"].at(language).at(i));
    } else if (kind == "creature") {
      // An option can be any creature in the list, so its name comes from that creature's table,
      // again with the country's own word. One creature's country name can therefore change the
      // captions in another creature's quiz.
      w.captions.push_back(namesOf(tables.at(value), language, country).at("name"));
    } else if (kind == "colour") {
      w.captions.push_back(words.at("colours").at(value));
    } else if (kind == "size") {
      w.captions.push_back(sizeCaption(value));
    } else if (kind == "lifespan") {
      w.captions.push_back(lifespanCaption(words, value));
    } else if (kind == "thing") {
      w.captions.push_back(words.at("things").at(value));
    } else {
      w.captions.push_back(value);
    }
  }
  return w;
}

// The countries that have words of their own in a language (table keys "French/CA").
std::set<std::string> countriesOf(const json& tables, const std::string& language) {
  // All tables are searched, not just the one of the creature being asked about, since options may
  // name other creatures. rfind at position 0 tests for the prefix: for French, "French/CA" gives
  // "CA". The set drops countries that several tables repeat.
  std::set<std::string> countries;
  for (const json& table : tables)
    if (table.contains("countries"))
      for (auto& [key, value] : table["countries"].items())
        if (key.rfind(language + "/", 0) == 0) countries.insert(key.substr(language.size() + 1));
  return countries;
}

// ---- pictures ----

const cv::Scalar kCard(245, 250, 252), kInk(50, 40, 30), kFrame(60, 150, 90);
// One colour a level, in OpenCV's order of blue, green, red: the first is blue 90, green 180, red
// 60.
const cv::Scalar kLevelColours[] = {{90, 180, 60}, {220, 150, 40}, {60, 140, 240}, {170, 80, 200}};

// The added alpha channel is fully opaque.
cv::Mat withAlpha(const cv::Mat& bgr) {
  cv::Mat out;
  cv::cvtColor(bgr, out, cv::COLOR_BGR2BGRA);
  return out;
}

void drawCreature(cv::Mat& onto, const std::string& creature, const cv::Rect& area) {
  arbook::quiz::draw(onto, area, {"creature", creature, creature});
}

// Copies the card straight into the picture's own pixels. The alpha is dropped first, because the
// target has three channels and the types must match; nothing is blended. The card must lie wholly
// inside `onto`, or OpenCV throws.
void pasteCard(cv::Mat& onto, const cv::Mat& card, cv::Point at) {
  cv::Mat bgr;
  cv::cvtColor(card, bgr, cv::COLOR_BGRA2BGR);
  bgr.copyTo(onto(cv::Rect(at, bgr.size())));
}

// The creature takes x from 14 to 174 and the text starts at 186. The 570 by 170 asked for the
// text ends at x 756 and y 181, just inside the frame, so a larger card would paint over the frame
// that is already drawn.
cv::Mat questionPicture(const Typeface& face, const std::string& question,
                        const std::string& creature) {
  cv::Mat picture(192, 768, CV_8UC3, kCard);
  cv::rectangle(picture, {3, 3}, {764, 188}, kFrame, 6, cv::LINE_AA);
  drawCreature(picture, creature, {14, 16, 160, 160});
  pasteCard(picture, arbook::pictures::drawCard(face, question, 570, 170, {kCard, kCard, kInk, 44}),
            {186, 11});
  return withAlpha(picture);
}

// The frame goes on after the drawing, so the drawing can't cover it. The caption follows, and its
// 244 by 64 pixels from (6, 186) end at 250, short of the frame's line.
cv::Mat answerPicture(const Typeface& face, const arbook::quiz::Subject& subject,
                      const std::string& caption) {
  cv::Mat picture(256, 256, CV_8UC3, kCard);
  arbook::quiz::draw(picture, cv::Rect(24, 8, 208, 176), subject);
  cv::rectangle(picture, {2, 2}, {253, 253}, kFrame, 4, cv::LINE_AA);
  pasteCard(picture, arbook::pictures::drawCard(face, caption, 244, 64, {kCard, kCard, kInk, 30}),
            {6, 186});
  return withAlpha(picture);
}

// The question's icon: the creature on a disc in the colour of its level, round and see-through
// around the disc.
cv::Mat iconPicture(const std::string& creature, int level) {
  // Levels count from 1, hence the subtraction. The whole square is filled with the colour; the
  // light disc of radius 52 and the alpha disc of radius 62 leave a ring of it 10 pixels wide.
  cv::Mat picture(128, 128, CV_8UC3, kLevelColours[(level - 1) % 4]);
  cv::circle(picture, {64, 64}, 52, kCard, cv::FILLED, cv::LINE_AA);
  drawCreature(picture, creature, {18, 18, 92, 92});
  cv::Mat alpha(128, 128, CV_8UC1, cv::Scalar(0));
  cv::circle(alpha, {64, 64}, 62, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
  std::vector<cv::Mat> channels;
  cv::split(picture, channels);
  // The alpha has to come last: merge keeps the order, and the PNG needs blue, green, red, alpha.
  channels.push_back(alpha);
  cv::Mat out;
  cv::merge(channels, out);
  return out;
}

// ---- one creature's quiz ----

void checkRow(const json& row, const std::string& where) {
  const json& options = row.at("options");
  if (options.size() != kAnswers)
    throw std::runtime_error(where + ": a question needs " + std::to_string(kAnswers) + " answers");
  int right = 0;
  // Counts the options equal to the right answer: 0 means it is not among them, 2 or more that it
  // is listed twice. JSON values compare by type too, so the number 6 doesn't match the string
  // "6".
  for (const json& o : options) right += o == row.at("right");
  if (right != 1) throw std::runtime_error(where + ": the right answer must be one of the answers");
}

// Totals for main's closing line. `questions` counts a question once for all languages, so a full
// run gives 11 x 4 x 6 = 264. `pictures` counts a question picture and four answers for each
// language and country, at least 264 x 3 x 5 = 3960; icons are left out. `variants` counts the
// extra country sets.
struct Stats {
  int questions = 0, pictures = 0, variants = 0;
};

// Goes through creatures, levels and questions, writing the answer key and icon once for each
// question and then the worded pictures for each language and country. It needs all tables loaded,
// not only the current creature's, because options and country names reach across them.
void writeQuiz(const fs::path& content, const json& tables, const json& words, Stats& stats) {
  // The fonts are loaded once here and shared by all the questions, instead of being opened again
  // for each picture.
  std::map<std::string, Typeface> faces;
  for (const Language& l : kLanguages) faces.emplace(l.name, Typeface(l.face));
  for (std::size_t c = 0; c < kCreatures.size(); ++c) {
    const std::string& creature = kCreatures[c];
    const json& table = tables.at(creature);
    const json& levels = table.at("levels");
    if (levels.size() != kLevels) throw std::runtime_error(creature + ": needs 4 levels");
    for (int level = 1; level <= kLevels; ++level) {
      const json& questions = levels[level - 1];
      if (questions.size() != kQuestions)
        throw std::runtime_error(creature + ": needs 6 questions a level");
      // Butterfly is at index 2, so its level 3 is 2 x 4 + 3 = 11.
      const int resourceLevel = static_cast<int>(c) * kLevels + level;
      for (int n = 1; n <= kQuestions; ++n) {
        const json& row = questions[n - 1];
        const std::string where =
            creature + " level " + std::to_string(level) + " question " + std::to_string(n);
        checkRow(row, where);
        // The 0 is a fixed part of the name, not padding: level 1 gives Level_01 and level 11
        // gives Level_011. clearOldOutput finds old folders by this same "Level_0" prefix.
        const std::string folder =
            "Quiz/Level_0" + std::to_string(resourceLevel) + "/Q" + std::to_string(n);
        // Has no bound of its own: it ends because checkRow has already made sure the right answer
        // is among the options.
        std::size_t right = 0;
        while (row["options"][right] != row["right"]) ++right;
        // The key depends on no language, so it is written only under English/Default. It counts
        // from 1 to match the picture names: the third option gives "A3".
        writeText(content / "Text/English/Default" / folder / "Answer.txt",
                  "A" + std::to_string(right + 1));
        // substr(5) cuts off "Quiz/", so the icon lands in Text/Shared/Level_0.../Q.../Icon.png.
        arbook::pictures::writePng(content / "Text/Shared" / folder.substr(5) / "Icon.png",
                                   iconPicture(creature, level));
        const std::string kind = drawingKind(row);
        for (const Language& l : kLanguages) {
          const json& languageWords = words.at(l.name);
          // The standard wording is the yardstick: a country gets a folder for this question only
          // if its question or one of its captions differs. For the other questions of that
          // country nothing is written.
          const Wording standard = wordingOf(row, table, tables, languageWords, l.name, "Default");
          std::vector<std::string> countries{"Default"};
          for (const std::string& country : countriesOf(tables, l.name))
            if (wordingOf(row, table, tables, languageWords, l.name, country) != standard)
              countries.push_back(country);
          for (const std::string& country : countries) {
            const Wording w = country == "Default"
                                  ? standard
                                  : wordingOf(row, table, tables, languageWords, l.name, country);
            const fs::path out = content / "Text" / l.name / country / folder;
            const Typeface& face = faces.at(l.name);
            arbook::pictures::writePng(out / "Question.png",
                                       questionPicture(face, w.question, creature));
            for (int a = 0; a < kAnswers; ++a)
              arbook::pictures::writePng(
                  out / ("A" + std::to_string(a + 1) + ".png"),
                  answerPicture(face, {kind, text(row["options"][a]), creature}, w.captions[a]));
            stats.pictures += 1 + kAnswers;
            if (country != "Default") ++stats.variants;
          }
        }
        ++stats.questions;
      }
    }
  }
}

// ---- the panel's pictures ----

void writePanel(const fs::path& content, const json& words) {
  const CardStyle title{{60, 150, 90}, {255, 255, 255}, {255, 255, 255}, 54};
  const CardStyle button{{40, 120, 230}, {255, 255, 255}, {255, 255, 255}, 34};
  const CardStyle prompt{kCard, kFrame, kInk, 36};
  // `style` points at the three styles declared above, so they must stay alive as long as the
  // lists that use them.
  struct Picture {
    const char* folder;
    const char* name;
    int width, height;
    const CardStyle* style;
  };
  // Each name is both the key into the language's "panel" words and the name of the PNG, so
  // renaming one means changing words.json as well.
  const std::vector<Picture> panel = {
      {"Intro", "Welcome", 900, 220, &title},        {"Intro", "HowTo", 900, 160, &prompt},
      {"Buttons", "Start", 280, 90, &button},        {"Buttons", "Reset", 200, 70, &button},
      {"Buttons", "Yes", 200, 80, &button},          {"Buttons", "No", 200, 80, &button},
      {"Panel", "ExitQuestion", 640, 160, &prompt},  {"Panel", "ResetQuestion", 640, 160, &prompt},
      {"Panel", "ResetComplete", 640, 160, &prompt}, {"Panel", "LevelArea", 420, 300, &title}};
  const std::vector<Picture> various = {
      {"", "WellDone", 640, 150, &title},  {"", "NotGood", 640, 150, &title},
      {"", "AllLevels", 640, 150, &title}, {"", "Continue", 300, 90, &button},
      {"", "TryAgain", 300, 90, &button},  {"", "Claim", 300, 90, &button}};
  for (const Language& l : kLanguages) {
    const Typeface face(l.face);
    const json& w = words.at(l.name);
    for (const Picture& p : panel)
      arbook::pictures::writePng(
          content / "Quiz" / l.name / p.folder / (std::string(p.name) + ".png"),
          arbook::pictures::drawCard(face, w.at("panel").at(p.name), p.width, p.height, *p.style));
    for (const Picture& p : various)
      arbook::pictures::writePng(
          content / "Text" / l.name / "Default/Quiz/Various" / (std::string(p.name) + ".png"),
          arbook::pictures::drawCard(face, w.at("various").at(p.name), p.width, p.height,
                                     *p.style));
  }
}

// ---- certificates ----

void centred(cv::Mat& page, const Typeface& face, const std::string& line, int y, int height,
             cv::Scalar colour) {
  // Measured at the same height it is drawn with, or the line would sit off centre. Nothing is
  // shrunk or wrapped: a line wider than the page gets a negative x.
  const cv::Size size = face.measure(line, height);
  face.draw(page, line, {(page.cols - size.width) / 2, y}, height, colour);
}

cv::Mat certificatePage(const Typeface& face, const json& words, const std::string& countryLine) {
  // A4 portrait at 150 dots an inch.
  cv::Mat page(1754, 1240, CV_8UC3, cv::Scalar(235, 250, 255));
  cv::rectangle(page, {40, 40}, {1199, 1713}, kFrame, 18, cv::LINE_AA);
  cv::rectangle(page, {78, 78}, {1161, 1675}, cv::Scalar(40, 170, 230), 6, cv::LINE_AA);
  const json& c = words.at("certificate");
  centred(page, face, c.at("title"), 230, 130, kFrame);
  centred(page, face, c.at("subtitle"), 410, 64, cv::Scalar(30, 110, 220));
  // A rosette with the score.
  cv::circle(page, {620, 640}, 130, cv::Scalar(40, 190, 245), cv::FILLED, cv::LINE_AA);
  cv::circle(page, {620, 640}, 104, cv::Scalar(30, 140, 230), 8, cv::LINE_AA);
  // The full score, four levels of six questions, written out by hand.
  centred(page, face, "24 / 24", 605, 64, cv::Scalar(255, 255, 255));
  // The first line stands alone under the rosette and must exist, as at(0) throws otherwise. The
  // others follow below the name.
  const std::vector<std::string> lines = c.at("lines");
  centred(page, face, lines.at(0), 820, 50, kInk);
  // A line to write the reader's name on.
  face.draw(page, c.at("name").get<std::string>(), {260, 930}, 36, cv::Scalar(140, 140, 140));
  cv::line(page, {260, 990}, {980, 990}, kInk, 3, cv::LINE_AA);
  // Each further line pushes the date and the country line down by 80. With three lines in all the
  // date is at 1240 and the country line at 1320, above the creatures, which start at 1380. A
  // fourth line would move the country line to 1400, in among them.
  int y = 1040;
  for (std::size_t i = 1; i < lines.size(); ++i, y += 80)
    centred(page, face, lines[i], y, 50, kInk);
  y += 40;
  face.draw(page, c.at("date").get<std::string>() + ":", {260, y}, 40, kInk);
  cv::line(page, {420, y + 45}, {780, y + 45}, kInk, 3, cv::LINE_AA);
  if (!countryLine.empty()) centred(page, face, countryLine, y + 80, 40, cv::Scalar(90, 90, 90));
  // The book's creatures along the bottom.
  for (std::size_t k = 0; k < kCreatures.size(); ++k) {
    // Six to a row, 170 apart. The second row is shifted by half a step, 85, which centres its
    // five creatures under the six. There are only two rows, so a thirteenth creature would land
    // on the seventh.
    const int x = 110 + static_cast<int>(k % 6) * 170 + (k >= 6 ? 85 : 0);
    drawCreature(page, kCreatures[k], {x, k < 6 ? 1380 : 1510, 130, 130});
  }
  return page;
}

// The countries here come from the certificate's own list in words.json, not from the creature
// tables, so a country can have a certificate without any quiz variant, and the other way round.
int writeCertificates(const fs::path& content, const json& words) {
  int written = 0;
  for (const Language& l : kLanguages) {
    const Typeface face(l.face);
    const json& w = words.at(l.name);
    std::vector<std::pair<std::string, std::string>> variants{{"Default", ""}};
    for (auto& [country, line] : w.at("certificate").at("countries").items())
      variants.emplace_back(country, line);
    for (const auto& [country, line] : variants) {
      const fs::path file = content / "StreamingAssets" / l.name / country / "Certificate.pdf";
      fs::create_directories(file.parent_path());
      if (!arbook::markers::writePicturesPdf(file.string(), {certificatePage(face, w, line)}))
        throw std::runtime_error("cannot write " + file.string());
      ++written;
    }
  }
  return written;
}

// Removes what an earlier run wrote, so a question taken out of a table leaves nothing behind.
void clearOldOutput(const fs::path& content) {
  // This also deletes Quiz/Various, which writePanel fills, so it has to run before both writeQuiz
  // and writePanel. Only the Quiz folder of each country goes; whatever else lies beside it stays.
  for (const Language& l : kLanguages) {
    const fs::path text = content / "Text" / l.name;
    if (fs::exists(text))
      for (const auto& country : fs::directory_iterator(text))
        fs::remove_all(country.path() / "Quiz");
  }
  // Shared folder entries without the level prefix are left alone.
  if (fs::exists(content / "Text/Shared"))
    for (const auto& entry : fs::directory_iterator(content / "Text/Shared"))
      if (entry.path().filename().string().rfind("Level_0", 0) == 0) fs::remove_all(entry.path());
  fs::remove_all(content / "Quiz");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path content = argv[1];
  // The words and tables are looked up beside this source file, at the path known when it was
  // compiled, so the source tree must still be there when the tool runs.
  const fs::path here = fs::path(__FILE__).parent_path();
  try {
    // All the JSON is read before anything is deleted, so a missing or malformed file leaves the
    // earlier output untouched. Mistakes in the content, such as a wrong number of answers, show
    // up only in writeQuiz, after the old output has gone.
    const json words = readJson(here / "words.json");
    json tables = json::object();
    for (const std::string& creature : kCreatures)
      tables[creature] = readJson(here / "questions" / (creature + ".json"));
    clearOldOutput(content);
    Stats stats;
    writeQuiz(content, tables, words, stats);
    writePanel(content, words);
    const int certificates = writeCertificates(content, words);
    std::printf("%d questions, %d pictures (%d country variants), %d certificates under %s\n",
                stats.questions, stats.pictures, stats.variants, certificates,
                content.string().c_str());
  } catch (const std::exception& e) {
    // Every failure below main arrives here as an exception, and the exit code 1 lets a build
    // script notice it; 2 is kept for wrong usage.
    std::fprintf(stderr, "make_quiz_content: %s\n", e.what());
    return 1;
  }
  return 0;
}
