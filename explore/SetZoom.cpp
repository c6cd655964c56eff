/*
 * Looks up a creature's size factor by name in a fixed table, first for the active scene on
 * creation and later for any name sent to OnSetFactor().
 */
#include "explore/SetZoom.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook {
namespace {

struct FactorRow {
  const char* creature;
  float factor;
};

// The array size has to equal the number of rows: a larger size would leave rows with a null name,
// which the comparison in OnSetFactor() must not meet.
constexpr std::array<FactorRow, 11> kFactors{{
    {"Cricket", 0.12f},
    {"StickInsect", 0.001f},
    {"Mantis", 0.2f},
    {"Butterfly", 0.01f},
    {"Beetle", 0.0001f},
    {"Cockroach", 0.0001f},
    {"Ant", 0.5f},
    {"Scorpion", 0.1f},
    {"Hornet", 0.1f},
    {"Centipede", 0.2f},
    {"Spider", 0.01f},
}};

}  // namespace

void SetZoom::Awake() {
  player = eng::findWithTag("Player");
  OnSetFactor(eng::engine().activeSceneName());
}

// Only the full name with the same case matches. An unknown name is logged and the previous factor
// stays.
void SetZoom::OnSetFactor(std::string currentInsect) {
  for (const FactorRow& row : kFactors)
    if (currentInsect == row.creature) {
      factor = row.factor;
      return;
    }
  eng::Log::info("No Insect Selected");
}

// Kept as the handler of the size slider; the size is set by the life-size view itself.
void SetZoom::ChangeSize(float /*size*/) {}

REGISTER_COMPONENT(SetZoom, field("factor", &SetZoom::factor), field("player", &SetZoom::player),
                   handler("OnSetFactor", &SetZoom::OnSetFactor),
                   handler("ChangeSize", &SetZoom::ChangeSize))

}  // namespace arbook
