/*
 * Turns a creature's enum facts into the numbers and names kept in the stored settings. Awake
 * resolves the lifespan through a table into Years and Months, and OnSelectLifespan later stores
 * that pair, so it depends on Awake having run. Habitats and diets become their registered names
 * when their handlers run and go under numbered keys.
 */
#include "explore/InsectProperties.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

struct LifespanRow {
  InsectProperties::SelectLifespan value;
  int years;
  int months;
};

using L = InsectProperties::SelectLifespan;
// Holds one row for each SelectLifespan member; a member without a row would count as no lifespan.
// ThreeAndHalfYears gives {4, 6}: four hearts, the last at six twelfths.
constexpr std::array<LifespanRow, 17> kLifespans{{
    {L::ThreeYears, 3, 12},
    {L::FourMonths, 1, 4},
    {L::ThreeAndHalfYears, 4, 6},
    {L::TwoYears, 2, 12},
    {L::OneYear, 1, 12},
    {L::TwelveMonths, 2, 6},
    {L::TwentyfiveYears, 25, 12},
    {L::FiveYears, 5, 12},
    {L::TenYears, 10, 12},
    {L::FourYears, 4, 12},
    {L::FourTeenYears, 14, 12},
    {L::SixYears, 6, 12},
    {L::TwoHalfYears, 3, 6},
    {L::Sixteen, 16, 12},
    {L::FiveMonths, 1, 6},
    {L::FiveYearsAndFiveMonths, 6, 5},
    {L::OneYearAndHalf, 2, 5},
}};

// Returns the name of the first registered entry with this value, or the number as text when none
// matches, so a habitat of 99 gives "99".
template <class E>
std::string memberName(E value) {
  for (const auto& [name, member] : eng::EnumTraits<E>::entries)
    if (member == value) return name;
  return std::to_string(static_cast<int>(value));
}

}  // namespace

// Leaves out untouched on failure, so callers must check the result first. A default
// SelectLifespan is 0, which no row holds.
bool InsectProperties::lifespanHearts(SelectLifespan lifespan, HeartCount& out) {
  for (const LifespanRow& row : kLifespans)
    if (row.value == lifespan) {
      out = {row.years, row.months};
      return true;
    }
  return false;
}

std::string InsectProperties::habitatName(SelectHabitat habitat) {
  return memberName(habitat);
}

std::string InsectProperties::dietName(SelectDiet diet) {
  return memberName(diet);
}

void InsectProperties::Awake() {
  HeartCount hearts;
  if (!lifespanHearts(selectLifespan, hearts)) {
    eng::Log::info("No Lifespan Selected");
    return;
  }
  Years = hearts.years;
  Months = hearts.months;
}

void InsectProperties::OnSelectHabitat() {
  for (SelectHabitat habitat : selectHabitat) {
    ++counter_;
    // The "0" is fixed text, not padding: entry 1 goes to "Habitat01" and entry 10 to
    // "Habitat010".
    eng::Settings::setString("Habitat0" + std::to_string(counter_), habitatName(habitat));
  }
  counter_ = 0;
}

void InsectProperties::OnSelectDiet() {
  for (SelectDiet diet : selectDiet) {
    ++counter_;
    eng::Settings::setString("Diet0" + std::to_string(counter_), dietName(diet));
  }
  // Both list handlers share this counter; without the reset the next run of either would continue
  // the numbering from here.
  counter_ = 0;
}

void InsectProperties::OnSelectLifespan() {
  eng::Settings::setInt("LifespanYears", Years);
  eng::Settings::setInt("LifespanMonths", Months);
}

REGISTER_COMPONENT(InsectProperties, field("insectName", &InsectProperties::insectName),
                   field("propName", &InsectProperties::propName),
                   field("weight", &InsectProperties::weight),
                   field("propWeight", &InsectProperties::propWeight),
                   field("comparisonWeight", &InsectProperties::comparisonWeight),
                   field("locationPosition", &InsectProperties::locationPosition),
                   field("locationScale", &InsectProperties::locationScale),
                   field("habitatPosition", &InsectProperties::habitatPosition),
                   field("habitatRotation", &InsectProperties::habitatRotation),
                   field("selectHabitat", &InsectProperties::selectHabitat),
                   field("selectDiet", &InsectProperties::selectDiet),
                   field("selectLifespan", &InsectProperties::selectLifespan),
                   field("Years", &InsectProperties::Years),
                   field("Months", &InsectProperties::Months),
                   handler("OnSelectHabitat", &InsectProperties::OnSelectHabitat),
                   handler("OnSelectDiet", &InsectProperties::OnSelectDiet),
                   handler("OnSelectLifespan", &InsectProperties::OnSelectLifespan))

}  // namespace arbook
