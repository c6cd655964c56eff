/*
 * Runs a plain-text script against an Engine: runScenario trims each line, splits off the step
 * name, wraps the remainder in ScenarioArgs and calls the function stored under that name. Steps
 * live in one map that the built-ins and registerScenarioStep both write to. They report through
 * ScenarioContext, which holds the line number, the two counters and a flag that limits a line to
 * one failure. setLine and beginStep must come before the step, or its failure is printed with the
 * previous number or swallowed. A step that throws a std::exception counts as failed, and the
 * script goes on with the next line.
 */
#include "platform/engine/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Transform.h"

namespace eng {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Arguments

namespace {

// Length of the token at the start of text: a quoted string, a bracketed JSON value or a bare word.
std::size_t tokenLength(std::string_view text) {
  if (text.empty()) return 0;
  char first = text.front();
  // A backslash takes the following character with it, so "a\"b" is one token of 6 characters. An
  // unterminated string runs to the end of the text.
  if (first == '"') {
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] == '\\')
        ++i;
      else if (text[i] == '"')
        return i + 1;
    }
    return text.size();
  }
  if (first == '[' || first == '{') {
    // Brackets and braces share one counter, and those inside strings are not counted. In [1,
    // {"a": 2}] x the depth goes 1, 2, 1, 0 and the token is the first 13 characters, spaces
    // included.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (inString) {
        if (c == '\\')
          ++i;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if ((c == ']' || c == '}') && --depth == 0) {
        return i + 1;
      }
    }
    return text.size();
  }
  // Quotes only matter at the start of a token: a"b c" is split at the space into a"b and c".
  std::size_t end = text.find_first_of(" \t");
  return end == std::string_view::npos ? text.size() : end;
}

// The tolerance is absolute. It is needed because a float widened to double is rarely the decimal
// that was typed: 0.1f becomes about 0.1000000015.
bool numbersClose(const json& a, const json& b) {
  return std::abs(a.get<double>() - b.get<double>()) <= 1e-4;
}

// JSON equality with numbers compared within 1e-4.
bool valuesMatch(const json& actual, const json& expected) {
  if (actual.is_number() && expected.is_number()) return numbersClose(actual, expected);
  // Lets a script write 1 or 0 for a boolean. It works in this direction only: an actual 1 does
  // not match an expected true.
  if (actual.is_boolean() && expected.is_number())
    return (actual.get<bool>() ? 1 : 0) == expected.get<double>();
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!valuesMatch(actual[i], expected[i])) return false;
    return true;
  }
  // Only the expected keys are compared, so {"x": 1, "y": 2} matches an expected {"x": 1}, whereas
  // arrays must agree in length. The contains test must come first, because operator[] on a const
  // object needs the key to be there.
  if (actual.is_object() && expected.is_object()) {
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!actual.contains(it.key()) || !valuesMatch(actual[it.key()], it.value())) return false;
    return true;
  }
  return actual == expected;
}

std::optional<glm::vec3> localTransformValue(const Transform& t, const std::string& which) {
  if (which == "position") return t.localPosition();
  if (which == "scale") return t.localScale();
  if (which == "rotation") return t.localEulerAngles();
  return std::nullopt;
}

}  // namespace

// Splits the text into words_ and records in starts_, under the same index, where each word begins
// in line_. For "my key" int 3 the words are "my key" with its quotes, int and 3, and the starts
// are 0, 9 and 13. After the blanks are skipped a token has at least one character, so the loop
// always advances.
ScenarioArgs::ScenarioArgs(std::string_view text) : line_(text) {
  std::string_view rest = line_;
  std::size_t offset = 0;
  while (true) {
    std::size_t skip = rest.find_first_not_of(" \t");
    if (skip == std::string_view::npos) break;
    rest.remove_prefix(skip);
    offset += skip;
    std::size_t n = tokenLength(rest);
    words_.emplace_back(rest.substr(0, n));
    starts_.push_back(offset);
    rest.remove_prefix(n);
    offset += n;
  }
}

// An index past the end gives an empty string instead of an error. The string is static so that
// the returned reference stays valid.
const std::string& ScenarioArgs::word(std::size_t i) const {
  static const std::string empty;
  return i < words_.size() ? words_[i] : empty;
}

// Parses without exceptions, and text that is not JSON comes back as a string: 3 is a number, true
// a boolean and Main the string "Main". A missing argument becomes an empty string.
json ScenarioArgs::value(std::size_t i) const {
  const std::string& w = word(i);
  json j = json::parse(w, nullptr, false);
  if (j.is_discarded()) return w;
  return j;
}

// Quotes and escapes are removed only if the argument parses to a string. Anything else keeps its
// raw spelling, so an object named 42 can be written without quotes.
std::string ScenarioArgs::text(std::size_t i) const {
  json v = value(i);
  return v.is_string() ? v.get<std::string>() : word(i);
}

// Throws on a missing or non-numeric argument; runScenario catches that and fails the step.
double ScenarioArgs::number(std::size_t i) const {
  json v = value(i);
  if (!v.is_number()) throw std::runtime_error("expected a number, got \"" + word(i) + "\"");
  return v.get<double>();
}

// Cuts from the original line, so inner spacing and quotes survive, which joining the words again
// would lose.
std::string ScenarioArgs::rest(std::size_t i) const {
  return i < starts_.size() ? line_.substr(starts_[i]) : std::string();
}

// ---------------------------------------------------------------------------------------------
// Context

void ScenarioContext::fail(const std::string& message) {
  // Nothing is thrown here, so a step has to return by itself after failing. The flag stays set
  // until the next beginStep.
  if (stepFailed_) return;  // one failure per step
  stepFailed_ = true;
  ++failed_;
  out_ << "line " << line_ << ": " << message << "\n";
}

ObjectRef ScenarioContext::object(const std::string& path) {
  ObjectRef r = engine_.findPath(path);
  if (!r) fail("no object \"" + path + "\"");
  return r;
}

// A null result has already been reported, either here or by object(), so callers simply return.
Component* ScenarioContext::component(const std::string& path, const std::string& className) {
  ObjectRef o = object(path);
  if (!o) return nullptr;
  if (Component* c = o->getComponent(className)) return c;
  fail("no component " + className + " on \"" + path + "\"");
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Steps

namespace {

// A function-local static is built on first use, so a step can be registered while other globals
// are still being initialized.
std::map<std::string, ScenarioStep>& steps() {
  static std::map<std::string, ScenarioStep> all;
  return all;
}

// "Class.member" split at the last dot.
std::pair<std::string, std::string> splitMember(const std::string& s) {
  // Splitting at the last dot keeps a dotted class name whole: a.B.c gives a.B and c. Without a
  // dot the member is empty.
  std::size_t dot = s.rfind('.');
  if (dot == std::string::npos) return {s, ""};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

// Walks the path one name at a time and creates only what is missing. For Menu/Panel it looks up
// Menu, creating it as a root if needed, then Menu/Panel, creating Panel below Menu's transform.
// The last object is returned.
ObjectRef createPath(Engine& engine, const std::string& path) {
  ObjectRef at;
  std::string sofar;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string name =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    sofar += (sofar.empty() ? "" : "/") + name;
    ObjectRef next = engine.findPath(sofar);
    if (!next) next = engine.createObject(name, at ? &at->transform() : nullptr);
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

// Touches only the keys that are present and ignores unknown ones. A value of the wrong type
// throws from get, and the keys handled before it stay applied.
void applyObjectFields(SceneObject& o, const json& keys) {
  if (keys.contains("name")) o.setName(keys["name"].get<std::string>());
  if (keys.contains("tag")) o.setTag(keys["tag"].get<std::string>());
  if (keys.contains("layer")) o.setLayer(keys["layer"].get<int>());
  auto vec3 = [](const json& a) {
    return glm::vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
  };
  if (keys.contains("position")) o.transform().setLocalPosition(vec3(keys["position"]));
  if (keys.contains("euler")) o.transform().setLocalEulerAngles(vec3(keys["euler"]));
  if (keys.contains("scale")) o.transform().setLocalScale(vec3(keys["scale"]));
  if (keys.contains("active")) o.setActive(keys["active"].get<bool>());
}

// Returns JSON null for an absent key, which lets the caller tell it from a stored value.
json settingValue(StoredSettings& s, const std::string& key) {
  auto type = s.typeOf(key);
  if (!type) return nullptr;
  switch (*type) {
    case SettingType::String:
      return s.getString(key);
    case SettingType::Int:
      return s.getInt(key);
    default:
      return s.getFloat(key);
  }
}

// The first word selects the kind of check. A missing object or component is reported by the
// context lookup, and the step then returns without calling check, so it is not counted twice.
void expectStep(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string what = a.word(0);
  Engine& e = ctx.engine();
  // Repeats the expectation as written, for example: expected active Menu true: it is false.
  auto check = [&](bool held, const std::string& message) {
    if (held)
      ctx.pass();
    else
      ctx.fail("expected " + a.rest(0) + ": " + message);
  };
  if (what == "scene") {
    check(e.activeSceneName() == a.text(1), "the active scene is \"" + e.activeSceneName() + "\"");
  } else if (what == "setting") {
    json actual = settingValue(e.settings(), a.text(1));
    // The rest of the line is used, not a single word, so unquoted text with spaces works: hello
    // there is not JSON and is compared as one string.
    json expected = json::parse(a.rest(2), nullptr, false);
    if (expected.is_discarded()) expected = a.rest(2);
    // An absent key fails whatever is expected, even null.
    check(!actual.is_null() && valuesMatch(actual, expected),
          actual.is_null() ? "the key is absent" : "it holds " + actual.dump());
  } else if (what == "no-setting") {
    check(!e.settings().hasKey(a.text(1)), "the key is present");
  } else if (what == "log") {
    check(Log::contains(a.text(1)), "no such line was printed");
  } else if (what == "no-log") {
    check(!Log::contains(a.text(1)), "such a line was printed");
  } else if (what == "field") {
    auto [cls, field] = splitMember(a.word(2));
    Component* c = ctx.component(a.text(1), cls);
    if (!c) return;
    json actual = Registry::getField(*c, field);
    json expected = json::parse(a.rest(3), nullptr, false);
    if (expected.is_discarded()) expected = a.rest(3);
    check(valuesMatch(actual, expected), "it is " + actual.dump());
  } else if (what == "active") {
    ObjectRef o = ctx.object(a.text(1));
    if (!o) return;
    // Anything but true or false makes get throw, which fails the step.
    bool expected = a.value(2).get<bool>();
    check(o->activeSelf() == expected,
          std::string("it is ") + (o->activeSelf() ? "true" : "false"));
  } else if (what == "enabled") {
    // expect enabled PATH Class true|false: whether the component is switched on.
    Component* c = ctx.component(a.text(1), a.word(2));
    if (!c) return;
    bool expected = a.value(3).get<bool>();
    check(c->enabled() == expected, std::string("it is ") + (c->enabled() ? "true" : "false"));
  } else if (what == "transform") {
    // expect transform PATH position|rotation|scale [x, y, z]: local values, rotation in degrees.
    ObjectRef o = ctx.object(a.text(1));
    if (!o) return;
    std::optional<glm::vec3> actual = localTransformValue(o->transform(), a.word(2));
    if (!actual) return ctx.fail("expect transform takes position, rotation or scale");
    // Put into an array so that valuesMatch applies its tolerance to each axis: 90.00001 passes
    // for 90.
    json value = json::array({actual->x, actual->y, actual->z});
    check(valuesMatch(value, json::parse(a.rest(3), nullptr, false)), "it is " + value.dump());
  } else if (what == "exists" || what == "no-object") {
    // One lookup serves both words. For no-object with the object present, true is compared with
    // false and the check fails.
    bool exists = static_cast<bool>(e.findPath(a.text(1)));
    check(exists == (what == "exists"), exists ? "it exists" : "it does not exist");
  } else {
    ctx.fail("unknown expectation \"" + what + "\"");
  }
}

void registerBuiltInSteps() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& s = steps();
  s["language"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.engine().device().language = a.text(0);
  };
  s["model"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.engine().device().model = a.text(0);
  };
  s["screen"] = [](ScenarioContext&, const ScenarioArgs& a) {
    Screen::setSize(static_cast<int>(a.number(0)), static_cast<int>(a.number(1)));
  };
  // Has an effect only if the engine runs on a simulated clock; 50 frames a second gives 0.02
  // seconds a frame.
  s["framerate"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    if (SimulatedClock* c = ctx.engine().simulatedClock()) c->setFrameSeconds(1.0 / a.number(0));
  };
  s["timescale"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.engine().timeState().timeScale = a.number(0);
  };
  s["set"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    StoredSettings& st = ctx.engine().settings();
    std::string key = a.text(0), type = a.word(1);
    if (type == "string")
      st.setString(key, a.text(2));
    else if (type == "int")
      st.setInt(key, static_cast<long long>(a.number(2)));
    else if (type == "float")
      st.setFloat(key, a.number(2));
    else
      ctx.fail("set takes string, int or float, not \"" + type + "\"");
  };
  s["delete"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.engine().settings().deleteKey(a.text(0));
  };
  s["load"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    if (!ctx.engine().loadSceneNow(a.text(0))) ctx.fail("scene \"" + a.text(0) + "\" did not load");
  };
  s["frames"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.engine().runFrames(static_cast<int>(a.number(0)));
  };
  s["seconds"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.engine().runSeconds(a.number(0));
  };
  // Objects already on the path are reused. Malformed JSON throws after the path was created, so
  // the new objects remain although the step fails.
  s["object"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ObjectRef o = createPath(ctx.engine(), a.text(0));
    if (a.size() > 1) applyObjectFields(*o, json::parse(a.rest(1)));
  };
  s["component"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ObjectRef o = ctx.object(a.text(0));
    if (!o) return;
    // Looks up the class first, because a known class without a create function cannot be built
    // either and gets the same message.
    const ClassInfo* info = Registry::instance().find(a.word(1));
    if (!info || !info->create) return ctx.fail("unknown component class \"" + a.word(1) + "\"");
    // Fields are set before the component wakes, as a scene would.
    std::unique_ptr<Component> c = info->create();
    if (a.size() > 2) {
      json fields = json::parse(a.rest(2));
      GlobalRefContext refs;
      // A bad field fails the step before the component joins the scene.
      for (auto it = fields.begin(); it != fields.end(); ++it)
        Registry::setField(*c, it.key(), it.value(), refs);
    }
    // The object takes ownership and c is empty after the move, so OnValidate is called on the
    // reference that addComponent returns.
    o->addComponent(std::move(c)).OnValidate();
  };
  s["call"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    auto [cls, method] = splitMember(a.word(1));
    Component* c = ctx.component(a.text(0), cls);
    if (!c) return;
    json args = json::array();
    // Arguments start at the third word, after the object path and Class.method, and each is
    // parsed as its own JSON value.
    for (std::size_t i = 2; i < a.size(); ++i) args.push_back(a.value(i));
    GlobalRefContext refs;
    if (!Registry::callHandler(*c, method, args, refs))
      ctx.fail(cls + " has no handler \"" + method + "\"");
  };
  s["message"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ObjectRef o = ctx.object(a.text(0));
    if (!o) return;
    json args = json::array();
    for (std::size_t i = 2; i < a.size(); ++i) args.push_back(a.value(i));
    // Unlike call, which fails when callHandler returns false, this step does no check of its own
    // on who took the message.
    o->sendMessage(a.word(1), args);
  };
  s["expect"] = expectStep;
  s["clear"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    if (a.word(0) == "log")
      Log::clear();
    else
      ctx.fail("clear takes \"log\"");
  };
  s["print"] = [](ScenarioContext& ctx, const ScenarioArgs& a) {
    std::ostream& out = ctx.out();
    Engine& e = ctx.engine();
    if (a.word(0) == "settings") {
      for (const SettingEntry& entry : e.settings().entries())
        out << "  " << entry.key << " = " << entry.text << "\n";
    } else if (a.word(0) == "scene") {
      out << "  scene \"" << e.activeSceneName() << "\"\n";
      // A std::function, because the lambda has to call itself by name. Roots are indented by 2
      // spaces, their children by 4, and so on.
      std::function<void(SceneObject&, int)> print = [&](SceneObject& o, int depth) {
        out << std::string(static_cast<std::size_t>(depth * 2 + 2), ' ') << o.name()
            << (o.activeSelf() ? "" : " (inactive)");
        for (auto& c : o.components()) out << " [" << c->className() << "]";
        out << "\n";
        for (Transform* child : o.transform().children()) print(child->sceneObject(), depth + 1);
      };
      for (SceneObject* root : e.roots()) print(*root, 0);
    } else if (a.word(0) == "log") {
      for (const LogLine& line : Log::lines()) out << "  " << line.text << "\n";
    } else {
      ctx.fail("print takes settings, scene or log");
    }
  };
}

}  // namespace

// A later registration under the same name replaces the earlier one.
void registerScenarioStep(const std::string& name, ScenarioStep step) {
  steps()[name] = std::move(step);
}

// The built-ins are stored on the first lookup, so they replace a same-named step registered
// before it, while one registered afterwards replaces the built-in. The returned pointer survives
// further registrations, since std::map does not move its elements.
const ScenarioStep* findScenarioStep(const std::string& name) {
  registerBuiltInSteps();
  auto it = steps().find(name);
  return it == steps().end() ? nullptr : &it->second;
}

int runScenario(Engine& engine, std::istream& in, std::ostream& out) {
  ScenarioContext ctx(engine, out);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so that the printed number matches the
    // script.
    ++number;
    // Including \r here and below lets scripts with Windows line endings work. A # counts as a
    // comment only as the first visible character; later in the line it belongs to the arguments.
    std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos || line[begin] == '#') continue;
    std::size_t end = line.find_last_not_of(" \t\r");
    std::string text = line.substr(begin, end - begin + 1);
    std::size_t space = text.find_first_of(" \t");
    std::string name = text.substr(0, space);
    ScenarioArgs args(space == std::string::npos ? "" : text.substr(space + 1));
    ctx.setLine(number);
    ctx.beginStep();
    const ScenarioStep* step = findScenarioStep(name);
    if (!step) {
      ctx.fail("unknown step \"" + name + "\"");
      continue;
    }
    // An exception ends only this step; what it had already changed in the engine stays for the
    // steps that follow.
    try {
      (*step)(ctx, args);
    } catch (const std::exception& e) {
      ctx.fail(name + ": " + e.what());
    }
  }
  out << ctx.passed() << " passed, " << ctx.failed() << " failed\n";
  return ctx.failed();
}

}  // namespace eng
