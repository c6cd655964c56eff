/*
 * Checks a fixed country table and the lookups over it. One test reads the rows directly for size,
 * order and uniqueness; the others go through static lookups by two-letter code or by row index.
 * GetCountryID turns a code into the index that the index-based lookups take, so the order of the
 * rows is part of what is checked.
 */
#include "explore/CountryData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace arbook {
namespace {

TEST(CountryData, Holds251RowsInCodeOrderWithUnknownLast) {
  const auto& rows = CountryData::countries();
  ASSERT_EQ(rows.size(), 251u);

  std::set<std::string> codes;
  std::map<std::string, int> perContinent;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CountryInfo& row = rows[i];
    EXPECT_EQ(row.countryCode.size(), 2u) << i;
    EXPECT_TRUE(codes.insert(row.countryCode).second) << "duplicate " << row.countryCode;
    // The last row is left out of the order check: XX would sort before codes that begin with Y or
    // Z, yet it has to stand at the end.
    if (i > 0 && i + 1 < rows.size()) {
      EXPECT_LT(rows[i - 1].countryCode, row.countryCode);
    }
    ++perContinent[row.continentName];
  }
  EXPECT_EQ(rows.back().countryCode, "XX");

  // The counts add up to the 251 rows, so moving a row to another continent changes two of them.
  const std::map<std::string, int> expected = {
      {"Africa", 58},        {"Antarctica", 5}, {"Asia", 52},          {"Europe", 53},
      {"North America", 41}, {"Oceania", 27},   {"South America", 14}, {"Unknown", 1}};
  EXPECT_EQ(perContinent, expected);
}

TEST(CountryData, RowsKeepTheirNamesAsWritten) {
  struct Row {
    const char* code;
    const char* name;
    const char* continent;
  };
  const Row rows[] = {
      {"FR", "France", "Europe"},
      {"GB", "United Kingdom", "Europe"},
      {"KR", "South Korea", "Asia"},
      {"CC", "Cocos [Keeling] Islands", "Asia"},
      {"RE", "R\xC3\xA9union", "Africa"},
      {"ST", "S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe", "Africa"},
      {"AX", "\xC3\x85land", "Europe"},
      {"AN", "Netherlands Antilles", "North America"},
      {"VI", "U.S. Virgin Islands", "North America"},
      {"TL", "East Timor", "Oceania"},
      {"FK", "Falkland Islands", "South America"},
      {"HM", "Heard Island and McDonald Islands", "Antarctica"},
      {"XK", "Kosovo", "Europe"},
      {"XX", "Unknown", "Unknown"},
  };
  for (const Row& row : rows) {
    int id = CountryData::GetCountryID(row.code);
    // Stops on -1, so the name lookup below is not run for a code that was not found.
    ASSERT_GE(id, 0) << row.code;
    EXPECT_EQ(CountryData::GetCountryName(id), row.name) << row.code;
    EXPECT_EQ(CountryData::GetContinentName(row.code), row.continent) << row.code;
  }
  EXPECT_EQ(CountryData::GetCountryID("AD"), 0);
  EXPECT_EQ(CountryData::GetCountryID("XX"), 250);
}

TEST(CountryData, UnknownCodesAndIndicesGiveUnknown) {
  EXPECT_EQ(CountryData::GetCountryID("QQ"), -1);
  // The lookup is case-sensitive: FR is in the table, fr is not.
  EXPECT_EQ(CountryData::GetCountryID("fr"), -1);
  EXPECT_EQ(CountryData::GetCountryName("QQ"), "Unknown");
  EXPECT_EQ(CountryData::GetContinentName("QQ"), "Unknown");
  // 251 is one past the last index, 250.
  for (int id : {-1, 251, 1000}) {
    EXPECT_EQ(CountryData::GetCountryName(id), "Unknown") << id;
    EXPECT_EQ(CountryData::GetContinentName(id), "Unknown") << id;
  }
}

}  // namespace
}  // namespace arbook
