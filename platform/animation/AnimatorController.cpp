/*
 * Builds animation controllers from JSON and looks up clips through chains of overrides. The
 * loader near the end picks one of two paths: a document with a "base" becomes a set of
 * replacement clips laid over another controller, and any other becomes a full graph. A graph is
 * read in a fixed order, parameters, clips, then layers, because states and conditions store
 * parameter indices and are checked against the clips already read. A bad description throws, and
 * the loader turns that into a log line and a null result. The scene field codec reports the null
 * as an error and saves a controller as its path.
 */
#include "platform/animation/AnimatorController.h"

#include <fstream>
#include <set>

#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"

namespace eng {

// 32-bit FNV-1a: xor in a byte, then multiply, relying on unsigned wrap-around. Changing a
// constant or swapping the two steps would change the ids that names map to.
int animationHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // As plain char, a byte above 127 could be sign-extended and alter the upper 24 bits too, giving
  // different ids from one platform to another.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Tries full paths over the whole layer before short names, so a full path match wins wherever it
// stands. With "Attack.Idle" and "Base Layer.Idle" in one layer, the hash of "Idle" gives -1,
// while either full path still finds its state.
int AnimatorLayer::findState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].fullPathHash == hash) return static_cast<int>(i);
  int found = -1;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash) {
      if (found >= 0) return -1;  // ambiguous short name
      found = static_cast<int>(i);
    }
  return found;
}

int AnimatorGraph::findParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

namespace {

// The member under key, or an empty list or object when absent.
const Json& listAt(const Json& j, const char* key) {
  // Static, because the function returns a reference that must outlive the call. A present member
  // comes back unchecked, so a caller that needs a real list tests it itself.
  static const Json empty = Json::array();
  auto it = j.find(key);
  return it == j.end() ? empty : *it;
}
const Json& objectAt(const Json& j, const char* key) {
  static const Json empty = Json::object();
  auto it = j.find(key);
  // A wrong type is an error, while a missing member just means there are no entries.
  if (it != j.end() && !it->is_object())
    throw FieldError(std::string("\"") + key + "\" must be an object");
  return it == j.end() ? empty : *it;
}

std::string text(const Json& j, const char* key, const std::string& fallback = "") {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) throw FieldError(std::string("\"") + key + "\" must be a text");
  return j[key].get<std::string>();
}

float number(const Json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw FieldError(std::string("\"") + key + "\" must be a number");
  return j[key].get<float>();
}

bool flag(const Json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) throw FieldError(std::string("\"") + key + "\" must be true or false");
  return j[key].get<bool>();
}

// Reads an enum through the same codec as scene fields. The reference context is there only
// because the codec's signature asks for one.
template <class E>
E member(const Json& j, const char* key, E fallback) {
  if (!j.contains(key)) return fallback;
  E value;
  GlobalRefContext refs;
  FieldCodec<E>::fromJson(j[key], value, refs);
  return value;
}

AnimatorParameter readParameter(const Json& j) {
  AnimatorParameter p;
  p.name = text(j, "name");
  if (p.name.empty()) throw FieldError("a parameter needs a name");
  p.nameHash = animationHash(p.name);
  p.type = member(j, "type", AnimatorParameterType::Float);
  if (j.contains("default")) {
    const Json& d = j["default"];
    // A bool default sets only the bool value, whereas a number sets all three. The bool is taken
    // from the float, not from the truncated int: 0.5 gives float 0.5, int 0 and bool true.
    if (d.is_boolean())
      p.defaultBool = d.get<bool>();
    else if (d.is_number())
      p.defaultFloat = d.get<float>(), p.defaultInt = d.get<int>(),
      p.defaultBool = d.get<float>() != 0;
    else
      throw FieldError("parameter \"" + p.name + "\" has a default that is not a number or bool");
  }
  return p;
}

// Reads one layer: its state machines, then its transitions.
class LayerReader {
 public:
  // Keeps references to the graph and the clips, so both must outlive the reader and have their
  // parameters and clips filled in before read() is called.
  LayerReader(const AnimatorGraph& graph, const std::map<std::string, AnimationClip>& clips)
      : graph_(graph), clips_(clips) {}

  // Use a fresh reader for each layer: only layer_ is reset here, so machine names and defaults
  // from an earlier layer would remain and clash.
  AnimatorLayer read(const Json& j, std::size_t index) {
    layer_ = {};
    layer_.name = text(j, "name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
    layer_.nameHash = animationHash(layer_.name);
    layer_.weight = number(j, "weight", 1);
    readMachine(j, layer_.name);
    if (layer_.states.empty()) throw FieldError("layer \"" + layer_.name + "\" has no states");
    // The lookup cannot fail here: once the layer holds a state, the top machine has recorded a
    // default.
    layer_.defaultState = machineDefault_.at(layer_.name);
    // Transitions come after the whole machine tree, so they can name states and sub-machines
    // declared anywhere in the layer.
    if (j.contains("transitions")) {
      if (!j["transitions"].is_array()) throw FieldError("\"transitions\" must be a list");
      for (const Json& t : j["transitions"]) readTransition(t);
    }
    // The explicit move is needed because a returned member, unlike a local variable, would be
    // copied.
    return std::move(layer_);
  }

 private:
  // Adds a machine's own states, then recurses into its sub-machines, all into one flat list.
  // Paths carry only the innermost machine name ("Attack.AttackStart", however deep Attack is
  // nested), so machine names must be unique within the layer.
  void readMachine(const Json& j, const std::string& machine) {
    if (!machines_.insert(machine).second)
      throw FieldError("two state machines are named \"" + machine + "\"");
    // From here to the end of the list lie the states of this machine followed by those of its
    // descendants.
    std::size_t first = layer_.states.size();
    for (const Json& s : listAt(j, "states")) readState(s, machine);
    std::vector<std::string> subMachines;
    for (const Json& m : listAt(j, "stateMachines")) {
      std::string name = text(m, "name");
      if (name.empty()) throw FieldError("a sub-state machine needs a name");
      readMachine(m, name);
      subMachines.push_back(name);
    }
    std::string wanted = text(j, "defaultState");
    int chosen = -1;
    // Looks only at the machine's own states, by path prefix: the one named by "defaultState", or
    // the first one when none is named.
    for (std::size_t i = first; i < layer_.states.size(); ++i)
      if (layer_.states[i].fullPath == machine + "." + wanted ||
          (wanted.empty() && layer_.states[i].fullPath.rfind(machine + ".", 0) == 0 && chosen < 0))
        chosen = static_cast<int>(i);
    // The default may also name a direct sub-machine, which stands for that machine's own default.
    // If Base Layer has states 0 and 1 and Attack starts at 2 with no default named,
    // "defaultState": "Attack" gives 2.
    if (chosen < 0 && !wanted.empty())
      for (const std::string& sub : subMachines)
        if (sub == wanted) chosen = machineDefault_.at(sub);
    if (chosen < 0 && !wanted.empty())
      throw FieldError("state machine \"" + machine + "\" has no default state \"" + wanted + "\"");
    // Reached only without a named default, when the machine has no states of its own but its
    // sub-machines do.
    if (chosen < 0 && layer_.states.size() > first) chosen = static_cast<int>(first);
    // A machine without any states gets no entry, so a transition cannot use its name as a target.
    if (chosen >= 0) machineDefault_[machine] = chosen;
  }

  // The state's index is its position in layer_.states, which defaults and transitions store, so
  // states must not be reordered or removed afterwards.
  void readState(const Json& j, const std::string& machine) {
    AnimatorState s;
    s.name = text(j, "name");
    if (s.name.empty()) throw FieldError("a state in \"" + machine + "\" needs a name");
    s.fullPath = machine + "." + s.name;
    for (const AnimatorState& other : layer_.states)
      if (other.fullPath == s.fullPath)
        throw FieldError("two states are named \"" + s.fullPath + "\"");
    s.nameHash = animationHash(s.name);
    s.fullPathHash = animationHash(s.fullPath);
    s.clip = text(j, "clip");
    if (!s.clip.empty() && !clips_.count(s.clip))
      throw FieldError("state \"" + s.fullPath + "\" plays an unknown clip \"" + s.clip + "\"");
    // The clip and full path must be set by now: readBlend rejects a state that already has a clip
    // and uses the path in its messages.
    if (j.contains("blend")) readBlend(j["blend"], s);
    s.speed = number(j, "speed", 1);
    std::string speedParameter = text(j, "speedParameter");
    if (!speedParameter.empty()) {
      s.speedParameter = graph_.findParameter(animationHash(speedParameter));
      if (s.speedParameter < 0 ||
          graph_.parameters[static_cast<std::size_t>(s.speedParameter)].type !=
              AnimatorParameterType::Float)
        throw FieldError("state \"" + s.fullPath + "\" needs a float parameter \"" +
                         speedParameter + "\"");
    }
    layer_.states.push_back(std::move(s));
  }

  void readBlend(const Json& j, AnimatorState& s) const {
    if (!s.clip.empty())
      throw FieldError("state \"" + s.fullPath + "\" has both a clip and a blend");
    std::string parameter = text(j, "parameter");
    s.blendParameter = graph_.findParameter(animationHash(parameter));
    if (s.blendParameter < 0 ||
        graph_.parameters[static_cast<std::size_t>(s.blendParameter)].type !=
            AnimatorParameterType::Float)
      throw FieldError("the blend of \"" + s.fullPath + "\" needs a float parameter \"" +
                       parameter + "\"");
    for (const Json& m : listAt(j, "motions")) {
      BlendMotion motion{text(m, "clip"), number(m, "threshold", 0)};
      if (!clips_.count(motion.clip))
        throw FieldError("the blend of \"" + s.fullPath + "\" plays an unknown clip \"" +
                         motion.clip + "\"");
      s.blend.push_back(motion);
    }
    if (s.blend.empty()) throw FieldError("the blend of \"" + s.fullPath + "\" has no motions");
    // Sorted so that neighbouring motions bracket a parameter value: thresholds 1, 0, 0.5 become
    // 0, 0.5, 1. Equal thresholds, including omitted ones that count as 0, keep their order in the
    // document.
    std::stable_sort(
        s.blend.begin(), s.blend.end(),
        [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
  }

  // Tries a full path, then a machine name (giving its default state), then a short name. A
  // machine called "Attack" therefore hides a state with that short name. Unlike findState, it
  // throws on an unknown or ambiguous name, so stored indices are valid.
  int resolve(const std::string& name) const {
    for (std::size_t i = 0; i < layer_.states.size(); ++i)
      if (layer_.states[i].fullPath == name) return static_cast<int>(i);
    if (auto it = machineDefault_.find(name); it != machineDefault_.end()) return it->second;
    int found = -1;
    for (std::size_t i = 0; i < layer_.states.size(); ++i)
      if (layer_.states[i].name == name) {
        if (found >= 0)
          throw FieldError("state name \"" + name + "\" is ambiguous: use its full path");
        found = static_cast<int>(i);
      }
    if (found < 0)
      throw FieldError("unknown state \"" + name + "\" in layer \"" + layer_.name + "\"");
    return found;
  }

  AnimatorCondition readCondition(const Json& j) const {
    AnimatorCondition c;
    std::string name = text(j, "parameter");
    c.parameter = graph_.findParameter(animationHash(name));
    if (c.parameter < 0)
      throw FieldError("a condition names an unknown parameter \"" + name + "\"");
    c.mode = member(j, "mode", AnimatorConditionMode::If);
    c.threshold = number(j, "threshold", 0);
    AnimatorParameterType type = graph_.parameters[static_cast<std::size_t>(c.parameter)].type;
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // If and IfNot need a bool or trigger, Greater and Less a float or int, and the remaining
    // modes an int. Since the mode defaults to If, a condition on a float that omits it is
    // rejected.
    bool fits = (c.mode == M::If || c.mode == M::IfNot) ? (type == T::Bool || type == T::Trigger)
                : (c.mode == M::Greater || c.mode == M::Less) ? (type == T::Float || type == T::Int)
                                                              : type == T::Int;
    if (!fits) throw FieldError("condition mode does not suit parameter \"" + name + "\"");
    return c;
  }

  void readTransition(const Json& j) {
    AnimatorTransition t;
    t.name = text(j, "name");
    t.nameHash = t.name.empty() ? 0 : animationHash(t.name);
    std::string from = text(j, "from");
    // Both words are taken before any lookup, so a state with such a short name can only be a
    // source through its full path. The -1 marks a transition from any state.
    t.from = (from == "Any" || from == "AnyState") ? -1 : resolve(from);
    t.to = resolve(text(j, "to"));
    t.duration = std::max(0.0f, number(j, "duration", 0.25f));
    t.fixedDuration = flag(j, "fixedDuration", false);
    t.hasExitTime = flag(j, "hasExitTime", false);
    t.exitTime = std::max(0.0f, number(j, "exitTime", 1.0f));
    t.offset = number(j, "offset", 0);
    t.canTransitionToSelf = flag(j, "canTransitionToSelf", false);
    for (const Json& c : listAt(j, "conditions")) t.conditions.push_back(readCondition(c));
    // Taken before the push at the end, so it is the position the transition will get. The index
    // lists keep document order, which matters because the first transition whose conditions hold
    // is taken.
    int index = static_cast<int>(layer_.transitions.size());
    if (t.from < 0)
      layer_.anyStateTransitions.push_back(index);
    else
      layer_.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
    layer_.transitions.push_back(std::move(t));
  }

  const AnimatorGraph& graph_;
  const std::map<std::string, AnimationClip>& clips_;
  AnimatorLayer layer_;
  std::set<std::string> machines_;
  std::map<std::string, int> machineDefault_;
};

// The pointers refer to the map's own nodes: they survive later insertions but not the map itself.
// They come in key order.
std::vector<const AnimationClip*> pointersTo(const std::map<std::string, AnimationClip>& clips) {
  std::vector<const AnimationClip*> out;
  for (const auto& [name, clip] : clips) out.push_back(&clip);
  return out;
}

}  // namespace

// Throws on the first error, so a half-built controller never reaches the caller.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& d) {
  if (!d.is_object()) throw FieldError("a controller is a JSON object");
  auto controller = std::make_shared<AnimatorController>();
  AnimatorGraph& graph = controller->graph_;
  for (const Json& p : listAt(d, "parameters")) {
    AnimatorParameter parameter = readParameter(p);
    // Parameters are looked up by hash and the first match wins, so a second one with the same
    // name could never be reached.
    if (graph.findParameter(parameter.nameHash) >= 0)
      throw FieldError("two parameters are named \"" + parameter.name + "\"");
    graph.parameters.push_back(std::move(parameter));
  }
  for (const auto& [name, description] : objectAt(d, "clips").items()) {
    AnimationClip clip = AnimationClip::fromJson(description, name);
    clip.name = name;  // states and overrides name clips by their key
    controller->clips_.emplace(name, std::move(clip));
  }
  const Json& layers = listAt(d, "layers");
  if (!layers.is_array() || layers.empty())
    throw FieldError("a controller needs at least one layer");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // With a new reader each time, different layers may use the same machine and state names.
    LayerReader reader(graph, controller->clips_);
    graph.layers.push_back(reader.read(layers[i], i));
  }
  return controller;
}

const AnimationClip* AnimatorController::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<const AnimationClip*> AnimatorController::animationClips() const {
  return pointersTo(clips_);
}

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {
  // Tests the member, since the argument has already been moved from. Sharing ownership keeps the
  // base's clips alive as long as this controller.
  if (!base_) throw std::invalid_argument("an override controller needs a base controller");
}

// A second call for the same name replaces the first. The name is not checked against the base
// here; one the base lacks would be found by clip() but be absent from animationClips().
void AnimatorOverrideController::setOverride(const std::string& original,
                                             AnimationClip replacement) {
  overrides_[original] = std::move(replacement);
}

// Falls back to the base, which may itself be an override controller, so the outermost replacement
// wins.
const AnimationClip* AnimatorOverrideController::clip(const std::string& name) const {
  auto it = overrides_.find(name);
  return it != overrides_.end() ? &it->second : base_->clip(name);
}

// Maps each base clip through clip() by its name. This works only while a clip's name equals its
// key, which is why both loading paths set the name after reading a clip.
std::vector<const AnimationClip*> AnimatorOverrideController::animationClips() const {
  std::vector<const AnimationClip*> out;
  for (const AnimationClip* c : base_->animationClips()) out.push_back(clip(c->name));
  return out;
}

std::shared_ptr<RuntimeAnimatorController> ResourceKind<RuntimeAnimatorController>::load(
    const std::filesystem::path& file) {
  // Override controllers load their base through the store; a chain that loops stops here.
  static thread_local int depth = 0;
  // Depths 0 to 8 pass, so a chain may hold nine files and the tenth gives null. Each level above
  // then fails for want of a base. Testing before the increment means this return needs no
  // decrement.
  if (depth > 8) {
    Log::error("Animator controller " + file.string() + ": its bases form a loop");
    return nullptr;
  }
  ++depth;
  // Restores the depth on every way out, early returns and exceptions included; a missed decrement
  // would use up the limit for later loads on this thread.
  struct Leave {
    ~Leave() { --depth; }
  } leave;
  try {
    Json d = readJsonDocument(file);
    if (d.is_object() && d.contains("base")) {
      std::string basePath = text(d, "base");
      auto base = Resources::load<RuntimeAnimatorController>(basePath);
      if (!base) throw FieldError("no base controller at \"" + basePath + "\"");
      auto over = std::make_shared<AnimatorOverrideController>(base);
      for (const auto& [name, clip] : objectAt(d, "overrides").items()) {
        // A misspelt clip name fails the load instead of leaving an override that nothing plays.
        if (!base->clip(name))
          throw FieldError("the base has no clip \"" + name + "\" to override");
        AnimationClip replacement = AnimationClip::fromJson(clip, name);
        replacement.name = name;
        over->setOverride(name, std::move(replacement));
      }
      return over;
    }
    return AnimatorController::fromJson(d);
  } catch (const std::exception& e) {
    Log::error("Animator controller " + file.string() + ": " + e.what());
    return nullptr;
  }
}

Json FieldCodec<AnimatorControllerRef>::toJson(const AnimatorControllerRef& c) {
  // A controller without a name, such as one built in code, has no path to save and is written as
  // null, which reads back as no controller.
  if (!c || c->name().empty()) return nullptr;
  return c->name();
}

// Null clears the field. The field is assigned only after a successful load, so an error leaves
// its old value in place. The path is set as the name only if there is none yet, and toJson writes
// that name back.
void FieldCodec<AnimatorControllerRef>::fromJson(const Json& j, AnimatorControllerRef& c,
                                                 RefContext&) {
  if (j.is_null()) {
    c.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("expected an animator controller path, got " + j.dump());
  std::string path = j.get<std::string>();
  auto loaded = Resources::load<RuntimeAnimatorController>(path);
  if (!loaded) throw FieldError("no animator controller at \"" + path + "\"");
  // The store caches one copy per path; the name tells scene data where it came from.
  if (loaded->name().empty())
    std::const_pointer_cast<RuntimeAnimatorController>(loaded)->setName(path);
  c = loaded;
}

}  // namespace eng
