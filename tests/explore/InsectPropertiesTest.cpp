// Creature records: the lifespan table and the fact keys they store.
#include <gtest/gtest.h>

#include "explore/InsectProperties.h"
#include "platform/engine/StoredSettings.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using Habitat = InsectProperties::SelectHabitat;
using Diet = InsectProperties::SelectDiet;
using Lifespan = InsectProperties::SelectLifespan;
using eng::Settings;

// Checks how a creature record turns its chosen lifespan into hearts and months, and how it writes
// its facts to the stored settings. The lifespan is worked out once, when the object is activated,
// while the facts are written only when an OnSelect method is called. All records write to the
// same keys, so a later record overwrites an earlier one entry by entry.
class InsectPropertiesTest : public ::testing::Test {
 protected:
  InsectProperties& record(Lifespan lifespan) {
    eng::SceneObject& o = fixture.object("Button");
    // Inactive while it is set up, because the lifespan must be in place before creation reads it.
    // Adding the component to an active object would derive the figures from the default value.
    o.setActive(false);
    auto& r = o.addComponent<InsectProperties>();
    r.selectLifespan = lifespan;
    o.setActive(true);  // creation derives Years and Months
    return r;
  }
  eng::testing::EngineFixture fixture;
};

TEST_F(InsectPropertiesTest, LifespanTableGivesHeartsAndLastHeartMonths) {
  struct Row {
    Lifespan value;
    int years, months;
  };
  // Years counts hearts and Months tells how much of the last heart is filled. Whole years end on
  // a full heart, as in TwoYears with 2 and 12; a part year adds a heart, as in TwoHalfYears with
  // 3 and 6.
  const Row rows[] = {
      {Lifespan::ThreeYears, 3, 12},       {Lifespan::FourMonths, 1, 4},
      {Lifespan::ThreeAndHalfYears, 4, 6}, {Lifespan::TwoYears, 2, 12},
      {Lifespan::OneYear, 1, 12},          {Lifespan::TwelveMonths, 2, 6},
      {Lifespan::TwentyfiveYears, 25, 12}, {Lifespan::FiveYears, 5, 12},
      {Lifespan::TenYears, 10, 12},        {Lifespan::FourYears, 4, 12},
      {Lifespan::FourTeenYears, 14, 12},   {Lifespan::SixYears, 6, 12},
      {Lifespan::TwoHalfYears, 3, 6},      {Lifespan::Sixteen, 16, 12},
      {Lifespan::FiveMonths, 1, 6},        {Lifespan::FiveYearsAndFiveMonths, 6, 5},
      {Lifespan::OneYearAndHalf, 2, 5},
  };
  for (const Row& row : rows) {
    InsectProperties& r = record(row.value);
    EXPECT_EQ(r.Years, row.years) << static_cast<int>(row.value);
    EXPECT_EQ(r.Months, row.months) << static_cast<int>(row.value);
  }
  // The log gathers over the whole loop, so this one check covers every row.
  EXPECT_FALSE(fixture.logged("No Lifespan Selected"));
}

TEST_F(InsectPropertiesTest, UnknownLifespanLogsAndLeavesZero) {
  // Zero matches none of the lifespans in the table, so creation takes the fallback branch.
  InsectProperties& r = record(static_cast<Lifespan>(0));
  EXPECT_TRUE(fixture.logged("No Lifespan Selected"));
  EXPECT_EQ(r.Years, 0);
  EXPECT_EQ(r.Months, 0);
}

TEST_F(InsectPropertiesTest, StoresFactsUnderOneBasedKeysAndLeavesStaleOnesBeyondAShorterList) {
  InsectProperties& first = record(Lifespan::ThreeAndHalfYears);
  first.selectHabitat = {Habitat::Forest, Habitat::Grassland, Habitat::Desert};
  // Ten entries, to reach a two-digit position. The 0 in the key is a fixed part and not padding,
  // so the tenth is stored as Diet010.
  first.selectDiet = {Diet::Leaf,  Diet::Fruit, Diet::Bugs, Diet::Honey, Diet::Snail,
                      Diet::Worms, Diet::Decay, Diet::Frog, Diet::Bird,  Diet::TreeSap};
  first.OnSelectHabitat();
  first.OnSelectDiet();
  first.OnSelectLifespan();
  EXPECT_EQ(Settings::getString("Habitat03"), "Desert");
  EXPECT_EQ(Settings::getString("Diet010"), "TreeSap");
  EXPECT_EQ(Settings::getInt("LifespanYears"), 4);
  EXPECT_EQ(Settings::getInt("LifespanMonths"), 6);

  InsectProperties& second = record(Lifespan::OneYear);
  second.selectHabitat = {Habitat::Seaice, Habitat::Coastline};
  second.selectDiet = {Diet::Leaf, Diet::Fruit};
  second.OnSelectHabitat();
  second.OnSelectDiet();
  second.OnSelectHabitat();  // the counter starts again at 1 on every call
  EXPECT_EQ(Settings::getString("Habitat01"), "Seaice");
  EXPECT_EQ(Settings::getString("Habitat02"), "Coastline");
  // Left from the first record, whose list had three habitats. Writing two entries clears nothing
  // after them, so a leftover key does not prove that the current creature has that fact.
  EXPECT_EQ(Settings::getString("Habitat03"), "Desert");
  EXPECT_EQ(Settings::getString("Diet01"), "Leaf");
  EXPECT_EQ(Settings::getString("Diet02"), "Fruit");
  EXPECT_EQ(Settings::getString("Diet03"), "Bugs");
  // If the counter ran on between calls, the repeated OnSelectHabitat would have written Seaice to
  // Habitat03 and Coastline to Habitat04.
  EXPECT_FALSE(Settings::hasKey("Habitat04"));
  EXPECT_FALSE(Settings::hasKey("Habitat1"));
}

}  // namespace
}  // namespace arbook
