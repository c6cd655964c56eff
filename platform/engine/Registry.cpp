/*
 * Keeps one ClassInfo per class name and uses these records to create components, read and write
 * their fields as JSON and call their handlers. A class names its base by string, resolved through
 * Registry::instance() at each lookup, so a base may be registered after its derived class but
 * must be there before a lookup needs it. Member searches start at the class itself, so its
 * members hide those of the same name in a base.
 */
#include "platform/engine/Registry.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eng {

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

void Registry::insert(ClassInfo info) {
  // A repeated name overwrites the record in place: pointers from find still reach it, but
  // pointers to its old fields or handlers do not survive.
  for (auto& existing : classes_)
    if (existing->name == info.name) {
      *existing = std::move(info);
      return;
    }
  // Each record has its own heap block, so growing the vector leaves pointers from find valid.
  classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
}

const ClassInfo* Registry::find(std::string_view name) const {
  for (auto& c : classes_)
    if (c->name == name) return c.get();
  return nullptr;
}

const ClassInfo* Registry::find(std::type_index type) const {
  for (auto& c : classes_)
    if (c->type == type) return c.get();
  return nullptr;
}

std::vector<const ClassInfo*> Registry::all() const {
  std::vector<const ClassInfo*> out;
  for (auto& c : classes_) out.push_back(c.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
  const ClassInfo* info = find(name);
  // create is empty for a class that is abstract or has no default constructor, and calling an
  // empty std::function would throw.
  return info && info->create ? info->create() : nullptr;
}

const ClassInfo* ClassInfo::base() const {
  // An unregistered base name also gives null, which ends every walk up the chain there.
  return baseName.empty() ? nullptr : Registry::instance().find(baseName);
}

const FieldInfo* ClassInfo::findField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base())
    for (const FieldInfo& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const HandlerInfo* ClassInfo::findHandler(std::string_view handlerName) const {
  for (const ClassInfo* c = this; c; c = c->base())
    for (const HandlerInfo& h : c->handlers)
      if (h.name == handlerName) return &h;
  return nullptr;
}

const RemoteCallInfo* ClassInfo::findRemoteCall(int id) const {
  for (const ClassInfo* c = this; c; c = c->base())
    for (const RemoteCallInfo& r : c->remoteCalls)
      if (r.id == id) return &r;
  return nullptr;
}

const HandlerInfo* ClassInfo::findHandler(std::string_view handlerName,
                                          std::size_t argCount) const {
  // The whole chain is searched for the exact count first, so with one argument a base's Show(pos)
  // wins over this class's own Show().
  for (const ClassInfo* c = this; c; c = c->base())
    for (const HandlerInfo& h : c->handlers)
      if (h.name == handlerName && h.argTypes.size() == argCount) return &h;
  return findHandler(handlerName);
}

bool ClassInfo::isA(std::string_view className) const {
  for (const ClassInfo* c = this; c; c = c->base())
    if (c->name == className) return true;
  return false;
}

std::vector<const FieldInfo*> ClassInfo::allFields() const {
  std::vector<const FieldInfo*> out;
  // The recursion reaches the root class first: if C derives from B and B from A, the order is A,
  // B, C. A name declared twice is listed twice.
  if (const ClassInfo* b = base()) out = b->allFields();
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

std::vector<const HandlerInfo*> ClassInfo::allHandlers() const {
  std::vector<const HandlerInfo*> out;
  if (const ClassInfo* b = base()) out = b->allHandlers();
  for (const HandlerInfo& h : handlers) out.push_back(&h);
  return out;
}

std::vector<const RemoteCallInfo*> ClassInfo::allRemoteCalls() const {
  std::vector<const RemoteCallInfo*> out;
  if (const ClassInfo* b = base()) out = b->allRemoteCalls();
  for (const RemoteCallInfo& r : remoteCalls) out.push_back(&r);
  return out;
}

namespace {
// A component not yet attached has no class info of its own yet.
const ClassInfo* infoOf(const Component& c) {
  // typeid on the reference gives the object's concrete class, not Component.
  return c.classInfo() ? c.classInfo() : Registry::instance().find(std::type_index(typeid(c)));
}
}  // namespace

void Registry::setField(Component& c, std::string_view field, const Json& value, RefContext& refs) {
  const ClassInfo* info = infoOf(c);
  const FieldInfo* f = info ? info->findField(field) : nullptr;
  if (!f)
    throw FieldError("unknown field \"" + std::string(field) + "\" of " +
                     (info ? info->name : c.className()));
  // Only a FieldError gets the class and field name put in front; other exceptions pass through
  // unchanged.
  try {
    f->set(c, value, refs);
  } catch (const FieldError& e) {
    throw FieldError(c.className() + "." + std::string(field) + ": " + e.what());
  }
}

Json Registry::getField(const Component& c, std::string_view field) {
  const ClassInfo* info = infoOf(c);
  const FieldInfo* f = info ? info->findField(field) : nullptr;
  if (!f) throw FieldError("unknown field \"" + std::string(field) + "\" of " + c.className());
  return f->get(c);
}

bool Registry::callHandler(Component& c, std::string_view handler, const Json& args,
                           RefContext& refs) {
  // Unlike setField, this has no lookup by type, so a component without class info gets false.
  const ClassInfo* info = c.classInfo();
  // Counts as decodeArgs does: null is 0 arguments, a bare 5 is 1 and [5, 6] is 2.
  const std::size_t argCount = args.is_array() ? args.size() : args.is_null() ? 0 : 1;
  const HandlerInfo* h = info ? info->findHandler(handler, argCount) : nullptr;
  if (!h) return false;
  h->call(c, args, refs);
  return true;
}

bool Registry::callHandler(Component& c, std::string_view handler) {
  GlobalRefContext refs;
  return callHandler(c, handler, Json::array(), refs);
}

Json Registry::defaults(const ClassInfo& info) {
  Json out = Json::object();
  if (!info.create) return out;
  std::unique_ptr<Component> instance = info.create();
  // A field declared in both base and derived class is visited twice, and the derived value,
  // coming last, stays.
  for (const FieldInfo* f : info.allFields()) {
    // A getter that throws on an unattached instance leaves its field null, and the remaining
    // fields are still read.
    try {
      out[f->name] = f->get(*instance);
    } catch (const std::exception&) {
      out[f->name] = nullptr;
    }
  }
  return out;
}

}  // namespace eng
