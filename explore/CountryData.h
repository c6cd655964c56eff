#pragma once
// The table of countries: code, English name and continent of 251 places, in code order with
// "XX" (not determined) last. One list, built once and shared by every instance, so the lookups
// answer the same on any instance and without one.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace arbook {

struct CountryInfo {
  std::string countryCode;
  std::string countryName;
  std::string continentName;
};

class CountryData : public eng::Component {
 public:
  static const std::vector<CountryInfo>& countries();

  // Index of the first row with that code, or -1.
  static int GetCountryID(const std::string& cc);
  // The row's name or continent; "Unknown" for an index outside the table or an unknown code.
  static std::string GetCountryName(int id);
  static std::string GetContinentName(int id);
  static std::string GetCountryName(const std::string& cc);
  static std::string GetContinentName(const std::string& cc);
};

}  // namespace arbook
