// The text of a save slot: what survives damage, how colours and numbers are read and written.
#include <gtest/gtest.h>

#include "builder/SaveSlotReader.h"

namespace arbook {
namespace {

using nlohmann::json;

// A row gives a text, how many elements must survive and a fragment of the first skipped line. An
// element cut before its closing brace is lost, while the ones ahead of it stay. In the row with a
// bracket in a string, "}]" lies inside the unclosed name, so it must close neither object nor
// array, and one element remains.
TEST(SaveSlotReader, KeepsTheWholeElementsOfADamagedText) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t elements;
    const char* report;  // a fragment of the first skipped line, "" when nothing is skipped
  };
  // The table holds a c_str() pointer into this string, so the string must outlive the table.
  static const std::string tooDeep = std::string(300, '[') + std::string(300, ']');
  const Case cases[] = {
      {"sound", R"([{"name":"A"},{"name":"B"}])", 2, ""},
      {"cut inside the second", R"([{"name":"A"},{"name":"B","bodyColor":{"r":0.)", 1, "cut short"},
      {"cut after a comma", R"([{"name":"A"},{"name":"B"},)", 2, "cut short"},
      {"cut inside a string with a bracket", R"([{"name":"A"},{"name":"B}]x)", 1, "cut short"},
      {"garbage after the array", R"([{"name":"A"}] trailing)", 1, "cut short"},
      {"cut before the first", R"([{"na)", 0, "cut short"},
      {"empty array", "[]", 0, ""},
      {"not JSON", "robot please", 0, "not readable JSON"},
      {"empty text", "", 0, "not readable JSON"},
      {"an object", R"({"name":"A"})", 0, "not a JSON array"},
      {"a number", "42", 0, "not a JSON array"},
      {"elements that are no objects", R"([1,"two",{"name":"A"},null])", 1, "item 1 is not"},
      {"nested beyond the depth limit", tooDeep.c_str(), 0, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSlotContents slot = readSaveSlot(c.text);
    EXPECT_EQ(slot.elements.size(), c.elements);
    // An empty fragment means that nothing may be skipped. The ASSERT below stops the test before
    // front() is called on an empty list.
    if (*c.report) {
      ASSERT_FALSE(slot.skipped.empty());
      EXPECT_NE(slot.skipped.front().find(c.report), std::string::npos) << slot.skipped.front();
    } else {
      EXPECT_TRUE(slot.skipped.empty());
    }
  }
}

TEST(SaveSlotReader, ColoursLeaveOutZeroComponentsAndReadBackTheSame) {
  const eng::Color color{1.0f, 0.0f, 0.5f, 1.0f};
  const nlohmann::ordered_json written = colorToJson(color);
  // The zero g is left out. The ordered type keeps insertion order, where plain json would sort
  // the keys to a, b, r.
  EXPECT_EQ(written.dump(), R"({"r":1.0,"b":0.5,"a":1.0})");
  std::vector<std::string> skipped;
  // The start value differs from the expected colour, so equality shows that the read wrote it and
  // that the absent g came back as 0.
  eng::Color read(0.3f);
  ASSERT_TRUE(readSlotColor(json{{"c", json::parse(written.dump())}}, "c", read, skipped));
  EXPECT_EQ(read, color);
  EXPECT_TRUE(skipped.empty());
}

TEST(SaveSlotReader, BadColoursAndNumbersAreReportedAndLeaveTheValue) {
  std::vector<std::string> skipped;
  eng::Color color(0.25f);
  EXPECT_FALSE(readSlotColor(json{{"c", "red"}}, "c", color, skipped));
  EXPECT_FALSE(readSlotColor(json{{"c", {{"r", "x"}}}}, "c", color, skipped));
  EXPECT_FALSE(readSlotColor(json::object(), "c", color, skipped));
  EXPECT_EQ(color, eng::Color(0.25f));
  // Three reads failed but two lines were added: a missing key returns false without a report.
  EXPECT_EQ(skipped.size(), 2u);

  skipped.clear();
  // Out-of-range components don't fail the read: 7 becomes 1 and -2 becomes 0, with one line for
  // each, and the absent b and a become 0.
  ASSERT_TRUE(readSlotColor(json{{"c", {{"r", 7}, {"g", -2}}}}, "c", color, skipped));
  EXPECT_EQ(color, eng::Color(1, 0, 0, 0));
  EXPECT_EQ(skipped.size(), 2u);

  struct IntCase {
    json value;
    bool read;
    int expected;
  };
  // 2.0 is whole and accepted. 4294967296 is 2^32, too large for a 32-bit int, and the text "3" is
  // not converted.
  const IntCase ints[] = {{3, true, 3},    {-1, true, -1},           {2.0, true, 2},
                          {2.5, false, 0}, {1e30, false, 0},         {4294967296LL, false, 0},
                          {"3", false, 0}, {json::array(), false, 0}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.value.dump());
    int out = 0;
    skipped.clear();
    EXPECT_EQ(readSlotInt(json{{"k", c.value}}, "k", out, skipped), c.read);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(skipped.empty(), c.read);
  }
}

}  // namespace
}  // namespace arbook
