/*
 * Keeps a creature's data as plain fields plus three enums for its facts. The scene fills the
 * fields, Awake turns selectLifespan into Years and Months, and the three handlers write the facts
 * out. The names, weights and placements take another path: OnSelection receives them as arguments
 * and has them stored. Below the class, the enum members are registered with their text, which the
 * name lookups return.
 */
#pragma once
// The record of one creature of the explore view's list: its names, weights, map and habitat
// placement and its facts. It sits on the creature's list button; the button's click writes it to
// the stored settings (InsectSelectionController.OnSelection, then the three OnSelect handlers).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

class InsectProperties : public eng::Component {
 public:
  // Numbered from 1, so a zero value names no habitat. OnSelectHabitat stores the member's
  // registered text, not its number.
  enum class SelectHabitat {
    Farmland = 1,
    Forest = 2,
    Grassland = 3,
    Leaves = 4,
    Mountain = 5,
    Rainforest = 6,
    // An ordinary member: it takes up a key and is stored as the text "Empty".
    Empty = 7,
    Oceans = 8,
    Freshwater = 9,
    Seaice = 10,
    Coastline = 11,
    Desert = 12,
  };
  // Numbered implicitly from 0, so unlike in the other two enums a zero value is a real member,
  // Bat. Inserting a member in the middle would shift the numbers after it.
  enum class SelectDiet {
    Bat,
    Bird,
    Bugs,
    Cattle,
    Decay,
    Frog,
    Fruit,
    Honey,
    Leaf,
    Lizard,
    Mouse,
    Snail,
    Snake,
    Spider,
    TreeSap,
    TropicalFlower,
    Vomit,
    Worms,
    Empty,
    Zebra,
    Wildebeest,
    Rabbit,
    Fish,
    Buffalo,
    WildPig,
    Deer,
    Seal,
    Caribou,
    Antelope,
    Squid,
    Ducks,
  };
  // Starts at 1 so that 0 can stand for no lifespan. A new member needs both a row in kLifespans,
  // or lifespanHearts returns false for it, and an ARBOOK_ENUM entry for its text.
  enum class SelectLifespan {
    ThreeYears = 1,
    FourMonths,
    ThreeAndHalfYears,
    TwoYears,
    OneYear,
    // Not interchangeable with OneYear: its pair is {2, 6}, while OneYear's is {1, 12}.
    TwelveMonths,
    TwentyfiveYears,
    FiveYears,
    TenYears,
    FourYears,
    FourTeenYears,
    SixYears,
    TwoHalfYears,
    Sixteen,
    FiveMonths,
    FiveYearsAndFiveMonths,
    OneYearAndHalf,
  };

  // Hearts shown and the last heart's fill in twelfths; the pairs are display data, not derived
  // from the names.
  struct HeartCount {
    // Counts the partly filled last heart too, so three and a half years is 4.
    int years = 0;
    // The table's values lie between 4 and 12.
    int months = 0;
  };
  // The pair of a lifespan value, or nothing for a value outside the enumeration.
  static bool lifespanHearts(SelectLifespan lifespan, HeartCount& out);

  // Gives the registered text, or the number in decimal for a value that has none.
  static std::string habitatName(SelectHabitat habitat);
  static std::string dietName(SelectDiet diet);

  // Scene data.
  std::string insectName;
  std::string propName;
  float weight = 0;
  float propWeight = 0;
  // Stored under the key "MaxValue", not under its own name.
  float comparisonWeight = 0;
  // Where the map focus starts; LocationController moves it from here to a point close to the
  // origin.
  glm::vec3 locationPosition{0.0f};
  // Starting scale of the same focus, which then zooms to 1, so the default of 1 gives no visible
  // zoom.
  glm::vec3 locationScale{1.0f};
  glm::vec3 habitatPosition{0.0f};
  glm::vec3 habitatRotation{0.0f};
  // List order decides the key number: the second entry goes to "Habitat02". Duplicates are kept,
  // and each takes its own key.
  std::vector<SelectHabitat> selectHabitat;
  std::vector<SelectDiet> selectDiet;
  // Unset until the scene names one: a record without a lifespan says so instead of showing a year.
  SelectLifespan selectLifespan{};

  // Derived from selectLifespan on creation.
  int Years = 0;
  // Replaced by Awake together with Years when the lifespan has a row; otherwise both keep what
  // they held.
  int Months = 0;

  void Awake() override;

  // Store the facts under "Habitat0" + k, "Diet0" + k (k from 1), "LifespanYears" and
  // "LifespanMonths". Keys past the end of a list are left as they were.
  void OnSelectHabitat();
  // Shares its counter with OnSelectHabitat but has its own key prefix, so the two lists cannot
  // overwrite each other.
  void OnSelectDiet();
  // Writes the pair even when no lifespan was found, which by default stores zeros.
  void OnSelectLifespan();

 private:
  // Position in the list being stored; zero between calls, so the first key is number 1.
  int counter_ = 0;
};

}  // namespace arbook

// These entries feed the EnumTraits lookup behind habitatName and dietName. The quoted text is
// what reaches the settings, so changing it changes the stored value, and a habitat or diet left
// out would be stored as its number.
ARBOOK_ENUM(arbook::InsectProperties::SelectHabitat,
            {"Farmland", arbook::InsectProperties::SelectHabitat::Farmland},
            {"Forest", arbook::InsectProperties::SelectHabitat::Forest},
            {"Grassland", arbook::InsectProperties::SelectHabitat::Grassland},
            {"Leaves", arbook::InsectProperties::SelectHabitat::Leaves},
            {"Mountain", arbook::InsectProperties::SelectHabitat::Mountain},
            {"Rainforest", arbook::InsectProperties::SelectHabitat::Rainforest},
            {"Empty", arbook::InsectProperties::SelectHabitat::Empty},
            {"Oceans", arbook::InsectProperties::SelectHabitat::Oceans},
            {"Freshwater", arbook::InsectProperties::SelectHabitat::Freshwater},
            {"Seaice", arbook::InsectProperties::SelectHabitat::Seaice},
            {"Coastline", arbook::InsectProperties::SelectHabitat::Coastline},
            {"Desert", arbook::InsectProperties::SelectHabitat::Desert})

ARBOOK_ENUM(arbook::InsectProperties::SelectDiet,
            {"Bat", arbook::InsectProperties::SelectDiet::Bat},
            {"Bird", arbook::InsectProperties::SelectDiet::Bird},
            {"Bugs", arbook::InsectProperties::SelectDiet::Bugs},
            {"Cattle", arbook::InsectProperties::SelectDiet::Cattle},
            {"Decay", arbook::InsectProperties::SelectDiet::Decay},
            {"Frog", arbook::InsectProperties::SelectDiet::Frog},
            {"Fruit", arbook::InsectProperties::SelectDiet::Fruit},
            {"Honey", arbook::InsectProperties::SelectDiet::Honey},
            {"Leaf", arbook::InsectProperties::SelectDiet::Leaf},
            {"Lizard", arbook::InsectProperties::SelectDiet::Lizard},
            {"Mouse", arbook::InsectProperties::SelectDiet::Mouse},
            {"Snail", arbook::InsectProperties::SelectDiet::Snail},
            {"Snake", arbook::InsectProperties::SelectDiet::Snake},
            {"Spider", arbook::InsectProperties::SelectDiet::Spider},
            {"TreeSap", arbook::InsectProperties::SelectDiet::TreeSap},
            {"TropicalFlower", arbook::InsectProperties::SelectDiet::TropicalFlower},
            {"Vomit", arbook::InsectProperties::SelectDiet::Vomit},
            {"Worms", arbook::InsectProperties::SelectDiet::Worms},
            {"Empty", arbook::InsectProperties::SelectDiet::Empty},
            {"Zebra", arbook::InsectProperties::SelectDiet::Zebra},
            {"Wildebeest", arbook::InsectProperties::SelectDiet::Wildebeest},
            {"Rabbit", arbook::InsectProperties::SelectDiet::Rabbit},
            {"Fish", arbook::InsectProperties::SelectDiet::Fish},
            {"Buffalo", arbook::InsectProperties::SelectDiet::Buffalo},
            {"WildPig", arbook::InsectProperties::SelectDiet::WildPig},
            {"Deer", arbook::InsectProperties::SelectDiet::Deer},
            {"Seal", arbook::InsectProperties::SelectDiet::Seal},
            {"Caribou", arbook::InsectProperties::SelectDiet::Caribou},
            {"Antelope", arbook::InsectProperties::SelectDiet::Antelope},
            {"Squid", arbook::InsectProperties::SelectDiet::Squid},
            {"Ducks", arbook::InsectProperties::SelectDiet::Ducks})

ARBOOK_ENUM(arbook::InsectProperties::SelectLifespan,
            {"ThreeYears", arbook::InsectProperties::SelectLifespan::ThreeYears},
            {"FourMonths", arbook::InsectProperties::SelectLifespan::FourMonths},
            {"ThreeAndHalfYears", arbook::InsectProperties::SelectLifespan::ThreeAndHalfYears},
            {"TwoYears", arbook::InsectProperties::SelectLifespan::TwoYears},
            {"OneYear", arbook::InsectProperties::SelectLifespan::OneYear},
            {"TwelveMonths", arbook::InsectProperties::SelectLifespan::TwelveMonths},
            {"TwentyfiveYears", arbook::InsectProperties::SelectLifespan::TwentyfiveYears},
            {"FiveYears", arbook::InsectProperties::SelectLifespan::FiveYears},
            {"TenYears", arbook::InsectProperties::SelectLifespan::TenYears},
            {"FourYears", arbook::InsectProperties::SelectLifespan::FourYears},
            {"FourTeenYears", arbook::InsectProperties::SelectLifespan::FourTeenYears},
            {"SixYears", arbook::InsectProperties::SelectLifespan::SixYears},
            {"TwoHalfYears", arbook::InsectProperties::SelectLifespan::TwoHalfYears},
            {"Sixteen", arbook::InsectProperties::SelectLifespan::Sixteen},
            {"FiveMonths", arbook::InsectProperties::SelectLifespan::FiveMonths},
            {"FiveYearsAndFiveMonths",
             arbook::InsectProperties::SelectLifespan::FiveYearsAndFiveMonths},
            {"OneYearAndHalf", arbook::InsectProperties::SelectLifespan::OneYearAndHalf})
