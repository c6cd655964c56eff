#pragma once
// Scripted headless sessions: one step a line, `#` starts a comment. Steps use the app's own names
// (scene names, object paths, classes, fields and handlers), values are JSON. Kits add their own
// steps (click, touch, marker, alert, ...) from their module registration:
//
//   eng::registerScenarioStep("click", [](ScenarioContext& ctx, const ScenarioArgs& args) {
//     ObjectRef button = ctx.object(args.word(0));
//     ...
//     if (!ok) ctx.fail("no button at " + args.word(0));
//   });
//
// The runner prints each failed expectation or step with its line number, and last
// "N passed, M failed"; run() returns that failure count.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Ref.h"

namespace eng {

class Engine;

// The words of a step after its name. Each argument is a JSON value or a bare word; rest() is the
// raw text after the n-th word (for steps whose last argument is a JSON document or free text).
class ScenarioArgs {
 public:
  explicit ScenarioArgs(std::string_view text);
  std::size_t size() const { return words_.size(); }
  const std::string& word(std::size_t i) const;  // raw text of the i-th argument
  nlohmann::json value(std::size_t i) const;     // parsed as JSON; a bare word becomes a string
  std::string text(std::size_t i) const;         // a string argument, quotes removed
  double number(std::size_t i) const;
  std::string rest(std::size_t i) const;  // raw text from the i-th argument to the end
  const std::vector<std::string>& words() const { return words_; }

 private:
  std::string line_;
  std::vector<std::string> words_;
  std::vector<std::size_t> starts_;
};

class ScenarioContext {
 public:
  ScenarioContext(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}
  Engine& engine() { return engine_; }
  std::ostream& out() { return out_; }
  int line() const { return line_; }

  // Marks the current step failed with a message (printed with the line number).
  void fail(const std::string& message);
  // Counts an expectation that held.
  void pass() { ++passed_; }
  // An object by path from a root, inactive ones included; fails the step when missing.
  ObjectRef object(const std::string& path);
  Component* component(const std::string& path, const std::string& className);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  void setLine(int line) { line_ = line; }
  bool stepFailed() const { return stepFailed_; }
  void beginStep() { stepFailed_ = false; }

 private:
  Engine& engine_;
  std::ostream& out_;
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
  bool stepFailed_ = false;
};

using ScenarioStep = std::function<void(ScenarioContext&, const ScenarioArgs&)>;

void registerScenarioStep(const std::string& name, ScenarioStep step);
const ScenarioStep* findScenarioStep(const std::string& name);

// Runs the steps of a scenario against an engine. Returns the number of failures.
int runScenario(Engine& engine, std::istream& steps, std::ostream& out);

}  // namespace eng
