/*
 * Turns JSON descriptions into object trees for scene files, template instances and copies of live
 * objects. Work has two phases: build, applyObjectKeys and addComponents create the tree and queue
 * component fields in pending_, then setPendingFields fills them in once the objects exist, so a
 * reference can point at something described later. built_ lists the roots in progress, for
 * reference lookup and for discard(); contexts_ owns the resolvers the queue points to.
 * instantiate and clone activate the finished tree themselves, whereas a built scene waits for a
 * call to activate. Errors are thrown inside the build, then logged and turned into an empty
 * result.
 */
#include "platform/engine/SceneBuilder.h"

#include <cmath>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace eng {

using nlohmann::json;

namespace {

constexpr int kMaxDepth = 64;  // guards against templates that contain themselves

// Removes one leading @ if there is one, so paths are accepted with or without it.
std::string_view stripAt(std::string_view path) {
  if (!path.empty() && path.front() == '@') path.remove_prefix(1);
  return path;
}

// Paths of a scene file: from the roots built for this scene, then from objects already loaded.
class SceneRefContext : public RefContext {
 public:
  // Keeps a reference to the root list, not a copy, so roots added after construction are found
  // too. The list must still be filled when fields are set.
  SceneRefContext(Engine& e, const std::vector<SceneObject*>& roots) : engine_(e), roots_(roots) {}
  ObjectRef object(std::string_view path) override {
    path = stripAt(path);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Root names may repeat. For @Menu/Panel/Title each root named Menu is searched for
    // Panel/Title until one has it, and only then are the loaded objects tried.
    for (SceneObject* root : roots_) {
      if (root->name() != first) continue;
      if (slash == std::string_view::npos) return root->ref();
      if (SceneObject* hit = root->findChild(path.substr(slash + 1))) return hit->ref();
    }
    if (ObjectRef r = engine_.findPath(path)) return r;
    throw FieldError("no object at \"@" + std::string(path) + "\"");
  }

 private:
  Engine& engine_;
  const std::vector<SceneObject*>& roots_;
};

// Paths of a template: below the template's root. Copies of live objects use "@./" for paths
// inside the copy and fall back to loaded objects for the rest.
class TemplateRefContext : public RefContext {
 public:
  TemplateRefContext(SceneObject& root, bool fallBackToLoaded)
      : root_(root.ref()), fallBack_(fallBackToLoaded) {}
  ObjectRef object(std::string_view path) override {
    path = stripAt(path);
    bool local = path.starts_with("./") || path == ".";
    // Strips "./", or the dot alone. An empty path then means the root itself: @. gives the root
    // and @./Title its child Title.
    if (local) path.remove_prefix(path == "." ? 1 : 2);
    // Without the fallback, paths are looked up below the root whether or not they begin with
    // "./". With it, only the dotted ones are, and the others go to the current engine.
    if (!fallBack_ || local) {
      if (path.empty()) return root_;
      if (SceneObject* hit = root_->findChild(path)) return hit->ref();
      throw FieldError("no object at \"@" + std::string(path) + "\" in the template");
    }
    if (ObjectRef r = Engine::current().findPath(path)) return r;
    throw FieldError("no object at \"@" + std::string(path) + "\"");
  }

 private:
  ObjectRef root_;
  bool fallBack_;
};

// A transform value: an array of n numbers, each one a finite float.
template <int N>
glm::vec<N, float> numbersOf(const json& j, const std::string& key, const std::string& place,
                             const char* form) {
  // Callers test that the key exists first, since at throws otherwise.
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != N) throw SceneError(place + ": \"" + key + "\" must be " + form);
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    if (!v[i].is_number()) throw SceneError(place + ": \"" + key + "\" must be " + form);
    try {
      // A number that does not fit a float throws FieldError, which is rethrown with the place and
      // key so the log shows where the value stands.
      out[i] = fittingNumber<float>(v[i]);
    } catch (const FieldError& e) {
      throw SceneError(place + ": \"" + key + "\": " + e.what());
    }
  }
  return out;
}

glm::vec3 vec3Of(const json& j, const std::string& key, const std::string& place) {
  return numbersOf<3>(j, key, place, "an array of 3 numbers");
}

}  // namespace

// Fields waiting for their component's tree to be complete. The component is held by Ref so that
// one destroyed meanwhile can be noticed, the JSON is a copy, and refs is borrowed from contexts_,
// which must outlive the entry.
struct SceneBuilder::PendingFields {
  Ref<Component> component;
  json fields;
  RefContext* refs;
  std::string place;
};

SceneBuilder::SceneBuilder(Engine& engine) : engine_(engine) {}
// Defaulted here, where PendingFields is a complete type, because destroying a container of them
// needs the full definition.
SceneBuilder::~SceneBuilder() = default;

// Contexts are held by unique_ptr, so the returned reference stays valid when the vector grows.
// Pending fields rely on that.
RefContext& SceneBuilder::templateContext(SceneObject& root) {
  contexts_.push_back(std::make_unique<TemplateRefContext>(root, false));
  return *contexts_.back();
}

std::optional<BuiltScene> SceneBuilder::buildScene(const std::string& name) {
  // Tested before the name is joined into a path: menu becomes scenes/menu.json, while a name that
  // fails the test never reaches the lookup.
  if (!ResourceStore::isSafeRelativePath(name)) {
    Log::error("Scene \"" + name + "\" couldn't be loaded: not a scene name");
    return std::nullopt;
  }
  auto file = engine_.resources().locate("scenes/" + name, {".json"});
  if (!file) {
    Log::error("Scene \"" + name + "\" couldn't be loaded: no file scenes/" + name + ".json");
    return std::nullopt;
  }
  json scene;
  try {
    scene = readJsonDocument(*file);
  } catch (const JsonDocumentError& e) {
    Log::error(std::string("malformed scene file ") + e.what());
    return std::nullopt;
  }
  return buildFromJson(scene, file->string());
}

// Builds the roots in file order and sets the fields after the last one, so objects[0] can refer
// to something in objects[3]. The result is not active yet; it has to be passed to activate.
std::optional<BuiltScene> SceneBuilder::buildFromJson(const json& scene,
                                                      const std::string& source) {
  // Used as the prefix of the error logged below.
  source_ = source;
  try {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
      throw SceneError("a scene file holds {\"objects\": [...]}");
    // The context reads built_ itself, which is why built_ may be cleared only after
    // setPendingFields has run.
    contexts_.push_back(std::make_unique<SceneRefContext>(engine_, built_));
    RefContext& refs = *contexts_.back();
    const json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
      built_.push_back(&build(objects[i], nullptr, refs, "objects[" + std::to_string(i) + "]", 0));
    setPendingFields();
  } catch (const std::exception& e) {
    Log::error(source_ + ": " + e.what());
    discard();
    return std::nullopt;
  }
  BuiltScene out;
  // Handed out as references, which the caller can still test if a root is destroyed before
  // activate runs.
  for (SceneObject* root : built_) out.roots.push_back(root->ref());
  built_.clear();
  return out;
}

// A root whose reference no longer resolves is skipped. The persistent mark is dealt with before
// the tree is activated.
void SceneBuilder::activate(const BuiltScene& scene) {
  for (ObjectRef root : scene.roots)
    if (SceneObject* o = root.get()) {
      if (o->persistent()) o->dontDestroyOnLoad();
      engine_.activateBuiltTree(*o);
    }
}

// Clearing the queue matters as well: leftover entries would be applied by the next build made
// with the same builder.
void SceneBuilder::discard() {
  for (SceneObject* root : built_) engine_.discardBuiltTree(*root);
  built_.clear();
  pending_.clear();
}

// Creates one object and, by recursion, its children; a null parent means a root. With a
// "template" key the template's content comes first and the description is laid over it: keys,
// extra components, extra children, then overrides. refs resolves paths written in this
// description, while the template's own paths get a context of their own.
SceneObject& SceneBuilder::build(const json& desc, Transform* parent, RefContext& refs,
                                 const std::string& place, int depth) {
  // Roots have depth 0, so 65 levels are accepted. A template whose child uses the same template
  // gains one level each time round and is stopped here instead of recursing without end.
  if (depth > kMaxDepth)
    throw SceneError(place + ": objects nested too deeply (a template containing itself?)");
  if (!desc.is_object()) throw SceneError(place + ": an object description must be a JSON object");
  if (desc.contains("template")) {
    const json& path = desc["template"];
    if (!path.is_string()) throw SceneError(place + ": \"template\" must be a path");
    auto source = engine_.resources().load<Template>(path.get<std::string>());
    if (!source) throw SceneError(place + ": no template at \"" + path.get<std::string>() + "\"");
    // The template's own objects first, their references relative to the instance's root.
    SceneObject* root = nullptr;
    {
      SceneObject& instance = engine_.newObject(source->name(), parent, true);
      // Listed while the template's content is built, so that discard() can reach the half-built
      // tree if something in it throws.
      if (!parent) built_.push_back(&instance);
      root = &instance;
      RefContext& inner = templateContext(instance);
      // Places grow with the nesting, as in objects[2] (template X).children[0], so an error names
      // both the instance and the spot inside the template.
      std::string innerPlace = place + " (template " + source->source() + ")";
      applyObjectKeys(instance, source->description(), innerPlace);
      if (source->description().contains("components"))
        addComponents(instance, source->description()["components"], inner, innerPlace);
      if (source->description().contains("children")) {
        const json& children = source->description()["children"];
        for (std::size_t i = 0; i < children.size(); ++i)
          build(children[i], &instance.transform(), inner,
                innerPlace + ".children[" + std::to_string(i) + "]", depth + 1);
      }
      if (!parent) built_.pop_back();
    }
    // Runs after the template's own keys, so the instance wins: a position in both ends up as the
    // one given here. Keys the instance leaves out keep the template's value.
    applyObjectKeys(*root, desc, place);
    if (desc.contains("components")) addComponents(*root, desc["components"], refs, place);
    if (desc.contains("children")) {
      const json& children = desc["children"];
      for (std::size_t i = 0; i < children.size(); ++i)
        build(children[i], &root->transform(), refs, place + ".children[" + std::to_string(i) + "]",
              depth + 1);
    }
    if (desc.contains("overrides")) applyOverrides(*root, desc["overrides"], refs, place);
    return *root;
  }
  std::string name = desc.value("name", std::string("SceneObject"));
  SceneObject& object = engine_.newObject(name, parent, true);
  // Registered as a root of this build before anything below it can fail.
  if (!parent) built_.push_back(&object);
  try {
    applyObjectKeys(object, desc, place);
    if (desc.contains("components")) addComponents(object, desc["components"], refs, place);
    if (desc.contains("children")) {
      const json& children = desc["children"];
      if (!children.is_array()) throw SceneError(place + ": \"children\" must be a list");
      for (std::size_t i = 0; i < children.size(); ++i)
        build(children[i], &object.transform(), refs,
              place + ".children[" + std::to_string(i) + "]", depth + 1);
    }
  } catch (...) {
    // A failing root is taken off the list and torn down at once, so discard() does not meet it a
    // second time. A failing child only passes the exception up.
    if (!parent) built_.pop_back(), engine_.discardBuiltTree(object);
    throw;
  }
  // buildFromJson adds the returned root itself; leaving this entry would list it twice.
  if (!parent) built_.pop_back();
  return object;
}

// Applies the keys that describe the object itself. "components", "children", "template" and
// "overrides" are accepted as known but left to the callers. A misspelt key is an error, found
// before anything is changed.
void SceneBuilder::applyObjectKeys(SceneObject& object, const json& desc,
                                   const std::string& place) {
  static const std::vector<std::string> known = {
      "name",  "tag",        "layer",      "active",   "position", "rotation", "euler",
      "scale", "persistent", "components", "children", "template", "overrides"};
  for (auto it = desc.begin(); it != desc.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      throw SceneError(place + ": unknown key \"" + it.key() + "\"");
  try {
    if (desc.contains("name")) object.setName(desc["name"].get<std::string>());
    if (desc.contains("tag")) object.setTag(desc["tag"].get<std::string>());
    if (desc.contains("layer")) {
      const json& value = desc["layer"];
      // A value that is not a number becomes -1 and so fails the same range test. 31 passes; 32
      // and 2.5 do not.
      const double layer = value.is_number() ? value.get<double>() : -1;
      if (layer < 0 || layer > 31 || std::floor(layer) != layer)
        throw SceneError(place + ": layer must be 0 to 31");
      object.setLayer(static_cast<int>(layer));
    }
    if (desc.contains("active")) object.setActive(desc["active"].get<bool>());
  } catch (const json::exception& e) {
    throw SceneError(place + ": " + e.what());
  }
  Transform& t = object.transform();
  if (desc.contains("position")) t.setLocalPosition(vec3Of(desc, "position", place));
  if (desc.contains("euler")) t.setLocalEulerAngles(vec3Of(desc, "euler", place));
  // Comes after "euler", so if both are given the quaternion decides.
  if (desc.contains("rotation")) {
    const glm::vec4 q = numbersOf<4>(desc, "rotation", place, "[x, y, z, w]");
    // The file has the order x, y, z, w, but this constructor takes w first, hence q[3] in front.
    t.setLocalRotation(glm::quat(q[3], q[0], q[1], q[2]));
  }
  if (desc.contains("scale")) t.setLocalScale(vec3Of(desc, "scale", place));
  // Can only switch the mark on: false in an instance does not undo true in its template.
  if (desc.value("persistent", false)) object.persistent_ = true;
}

// Attaches the components at once but only queues their fields, because these may refer to objects
// that do not exist yet. Errors carry a place such as objects[0] "Menu".components[1].
void SceneBuilder::addComponents(SceneObject& object, const json& list, RefContext& refs,
                                 const std::string& place) {
  if (!list.is_array()) throw SceneError(place + ": \"components\" must be a list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    std::string where = place + " \"" + object.name() + "\".components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
      throw SceneError(where + ": a component needs a \"class\"");
    std::string className = entry["class"].get<std::string>();
    std::unique_ptr<Component> c = Registry::instance().create(className);
    if (!c) throw SceneError(where + ": unknown component class \"" + className + "\"");
    // Set before attaching, so the component joins the object in the state the file asks for.
    if (entry.contains("enabled")) c->enabled_ = entry["enabled"].get<bool>();
    // Taken before the move: the pointer changes owner, the component itself stays where it is.
    Component& added = *c;
    engine_.attachComponent(object, std::move(c));
    if (entry.contains("fields"))
      pending_.push_back({Ref<Component>(added), entry["fields"], &refs, where + " " + className});
  }
}

// Each key is a path below the instance's root, and an empty key means the root itself. Field
// overrides are queued after the template's own fields and applied in that order, so they win;
// those of an outer template come later still and win over inner ones.
void SceneBuilder::applyOverrides(SceneObject& root, const json& overrides, RefContext& refs,
                                  const std::string& place) {
  if (!overrides.is_object()) throw SceneError(place + ": \"overrides\" must be an object");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string where = place + ".overrides[\"" + it.key() + "\"]";
    SceneObject* target = it.key().empty() ? &root : root.findChild(it.key());
    if (!target) throw SceneError(where + ": no object \"" + it.key() + "\" in the instance");
    json keys = it.value();
    json components = keys.contains("components") ? keys["components"] : json::object();
    keys.erase("components");
    applyObjectKeys(*target, keys, where);
    for (auto c = components.begin(); c != components.end(); ++c) {
      // "Class" or "Class#n" for the n-th component of that class.
      std::string name = c.key();
      // Counts from 0, so Class and Class#0 mean the same component.
      int index = 0;
      if (auto hash = name.find('#'); hash != std::string::npos) {
        index = std::stoi(name.substr(hash + 1));
        name.resize(hash);
      }
      Component* found = nullptr;
      for (auto& comp : target->components())
        if (comp->classInfo() && comp->classInfo()->isA(name) && index-- == 0) {
          found = comp.get();
          break;
        }
      if (!found) throw SceneError(where + ": no component " + c.key() + " to override");
      pending_.push_back({Ref<Component>(found), c.value(), &refs, where + " " + c.key()});
    }
  }
}

// Applies the queue in the order it was filled. The list is swapped out first, so pending_ is
// already empty if a field throws.
void SceneBuilder::setPendingFields() {
  std::vector<PendingFields> pending;
  pending.swap(pending_);
  for (PendingFields& p : pending) {
    Component* c = p.component.get();
    // The component was destroyed after it was queued, so there is nothing left to set.
    if (!c) continue;
    if (!p.fields.is_object()) throw SceneError(p.place + ": \"fields\" must be an object");
    for (auto f = p.fields.begin(); f != p.fields.end(); ++f) {
      try {
        Registry::setField(*c, f.key(), f.value(), *p.refs);
      } catch (const FieldError& e) {
        throw SceneError(p.place + ": " + e.what());
      }
    }
    // Called once per queue entry after its fields: a component with both fields and an override
    // gets it twice, one with neither gets no call here.
    c->OnValidate();
  }
}

// Builds one instance, live on return. The template's paths resolve below the new root. On failure
// the error is logged and an empty reference returned.
ObjectRef SceneBuilder::instantiate(const Template& source, Transform* parent,
                                    const glm::vec3* position, const glm::quat* rotation) {
  source_ = source.source();
  SceneObject* root = nullptr;
  try {
    SceneObject& instance = engine_.newObject(source.name(), parent, true);
    root = &instance;
    if (!parent) built_.push_back(&instance);
    RefContext& inner = templateContext(instance);
    const json& d = source.description();
    applyObjectKeys(instance, d, "template");
    if (d.contains("components")) addComponents(instance, d["components"], inner, "template");
    if (d.contains("children"))
      for (std::size_t i = 0; i < d["children"].size(); ++i)
        build(d["children"][i], &instance.transform(), inner, "children[" + std::to_string(i) + "]",
              1);
    setPendingFields();
  } catch (const std::exception& e) {
    Log::error(source_ + ": " + e.what());
    // With a parent the root was never put in built_, so discard() would not reach it and it is
    // torn down here.
    if (root && parent) engine_.discardBuiltTree(*root);
    discard();
    return {};
  }
  // The tree is finished; a later discard() on this builder must not tear it down.
  built_.clear();
  // A null position or rotation keeps the template's own. Both are set before activation, so the
  // tree wakes in its final place.
  if (position) root->transform().setPosition(*position);
  if (rotation) root->transform().setRotation(*rotation);
  // Taken before activation, so root is not touched again afterwards.
  ObjectRef ref = root->ref();
  engine_.activateBuiltTree(*root);
  return ref;
}

namespace {
// Rewrites references into the copied tree ("@Root/Path/X") to local ones ("@./X").
void relocalise(json& value, const std::string& rootPath) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    std::string prefix = "@" + rootPath;
    // The prefix has to end at a name boundary. With the root path Menu/Panel, @Menu/Panel/Title
    // becomes @./Title and @Menu/Panel becomes @., while @Menu/Panel2 is left alone.
    if (s.starts_with(prefix) &&
        (s.size() == prefix.size() || s[prefix.size()] == '/' || s[prefix.size()] == ':')) {
      // A copy, because assigning to value below destroys the string that s refers to.
      std::string rest = s.substr(prefix.size());
      if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
      value = rest.empty() || rest[0] == ':' ? "@." + rest : "@./" + rest;
    }
  } else if (value.is_array() || value.is_object()) {
    for (auto& item : value) relocalise(item, rootPath);
  }
}
}  // namespace

// Writes a live object in the format that build reads, children included. Position, rotation and
// scale are the local ones, and the quaternion is written x, y, z, w to match applyObjectKeys.
json SceneBuilder::describe(const SceneObject& object) {
  const Transform& t = object.transform();
  glm::quat q = t.localRotation();
  json desc = {{"name", object.name()},
               {"tag", object.tag()},
               {"layer", object.layer()},
               {"active", object.activeSelf()},
               {"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
               {"rotation", {q.x, q.y, q.z, q.w}},
               {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
  json components = json::array();
  for (auto& c : object.components()) {
    // A component without class information or a create function could not be made again from
    // JSON, so it is left out of the copy.
    if (!c->classInfo() || !c->classInfo()->create) continue;
    json fields = json::object();
    for (const FieldInfo* f : c->classInfo()->allFields()) fields[f->name] = f->get(*c);
    components.push_back(
        {{"class", c->className()}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  desc["components"] = components;
  json children = json::array();
  for (Transform* child : t.children()) children.push_back(describe(child->sceneObject()));
  desc["children"] = children;
  return desc;
}

// Copies by way of JSON: describe the original, turn paths into its tree into local ones, then
// build from that. References inside the tree thus lead to the copy's objects, and those outside
// it still lead to the loaded ones.
ObjectRef SceneBuilder::clone(SceneObject& original, Transform* parent) {
  json desc = describe(original);
  relocalise(desc, original.path());
  source_ = "copy of \"" + original.path() + "\"";
  try {
    SceneObject& copy = engine_.newObject(original.name(), parent, true);
    if (!parent) built_.push_back(&copy);
    // The true enables the fallback to loaded objects for paths that relocalise left unchanged.
    contexts_.push_back(std::make_unique<TemplateRefContext>(copy, true));
    RefContext& refs = *contexts_.back();
    applyObjectKeys(copy, desc, "copy");
    addComponents(copy, desc["components"], refs, "copy");
    for (std::size_t i = 0; i < desc["children"].size(); ++i)
      build(desc["children"][i], &copy.transform(), refs, "children[" + std::to_string(i) + "]", 1);
    setPendingFields();
    built_.clear();
    // Without a parent the local pose would be read as the final one. An original at local x 2
    // below an unrotated, unscaled parent at x 10 stands at 12, and the copy must too. Scale is
    // carried over as the local value.
    if (!parent)
      copy.transform().setPositionAndRotation(original.transform().position(),
                                              original.transform().rotation());
    ObjectRef ref = copy.ref();
    engine_.activateBuiltTree(copy);
    return ref;
  } catch (const std::exception& e) {
    Log::error(source_ + ": " + e.what());
    discard();
    return {};
  }
}

}  // namespace eng
