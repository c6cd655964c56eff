/*
 * Checks the small line-based script language that drives an engine: how a line is split into
 * arguments, and how runScenario carries out its steps and counts failures. Counter gives the
 * scripts registered fields and handlers to act on. Each script is fed in as a stream, and the
 * tests read the number of failures returned and the report written to the output stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/Registry.h"
#include "platform/engine/ScenarioRunner.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {
class Counter : public Component {
 public:
  int count = 0;
  std::string last;
  void Add(int n) { count += n; }
  void Name(std::string s) { last = std::move(s); }
};
}  // namespace

REGISTER_PROGRAM_COMPONENT(Counter, field("count", &Counter::count), field("last", &Counter::last),
                           handler("Add", &Counter::Add), handler("Name", &Counter::Name))

TEST(ScenarioArgsTest, SplitsQuotedJsonAndBareWords) {
  ScenarioArgs a(R"(field "Main Camera" Counter.count {"a": [1, 2]} rest of it)");
  // The words are field, Main Camera, Counter.count, the JSON object, rest, of and it. Quotes and
  // braces hold spaces together.
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a.text(1), "Main Camera");
  EXPECT_EQ(a.value(3)["a"][1], 2);
  // rest returns the raw text from that argument to the end of the line, while value parses a
  // single argument; a bare word that is not JSON becomes a string.
  EXPECT_EQ(a.rest(3), R"({"a": [1, 2]} rest of it)");
  EXPECT_EQ(a.value(4), "rest");
}

TEST(ScenarioRunnerTest, RunsStepsAndCountsExpectations) {
  EngineFixture f;
  std::istringstream steps(R"(# a comment
object Fixture/Child {"tag":"InsectButton","layer":5}
component Fixture/Child Counter {"count": 2}
call Fixture/Child Counter.Add 3
call Fixture/Child Counter.Name Ant
set InsectName string Ant
set MaxValue float 150
expect field Fixture/Child Counter.count 5
expect field Fixture/Child Counter.last "Ant"
expect setting InsectName "Ant"
expect setting MaxValue 150.00001
expect no-setting Complete
expect active Fixture/Child true
expect field Fixture/Child Counter.count 6
frobnicate
call Fixture/Child Counter.Missing
)");
  std::ostringstream out;
  int failures = runScenario(f.engine(), steps, out);
  EXPECT_EQ(failures, 3) << out.str();
  EXPECT_NE(out.str().find("line 14: expected field Fixture/Child Counter.count 6: it is 5"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("line 15: unknown step \"frobnicate\""), std::string::npos);
  EXPECT_NE(out.str().find("6 passed, 3 failed"), std::string::npos);
  EXPECT_EQ(f.engine().findPath("Fixture/Child")->tag(), "InsectButton");
}

TEST(ScenarioRunnerTest, ExpectsLocalTransformValues) {
  EngineFixture f;
  std::istringstream steps(R"(object Spot {"position": [1, 2, 3], "scale": [0.5, 0.5, 1]}
expect transform Spot position [1, 2, 3]
expect transform Spot scale [0.5, 0.5, 1]
expect transform Spot rotation [0, 0, 0]
expect transform Spot scale [1, 1, 1]
expect transform Spot size [1, 1, 1]
)");
  std::ostringstream out;
  EXPECT_EQ(runScenario(f.engine(), steps, out), 2) << out.str();
  // The expected value is repeated as the script wrote it, the actual one is printed as compact
  // JSON.
  EXPECT_NE(out.str().find("line 5: expected transform Spot scale [1, 1, 1]: it is [0.5,0.5,1.0]"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("line 6: expect transform takes position, rotation or scale"),
            std::string::npos)
      << out.str();
}
