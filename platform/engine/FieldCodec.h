/*
 * Converts typed values to and from JSON, with one FieldCodec specialisation per kind of type,
 * picked at compile time. Each codec offers a type name for messages, toJson, and a fromJson that
 * writes into an existing value or throws FieldError. Lists and vectors are built from the codecs
 * or number checks of their elements, so the same range rules hold at every depth. A RefContext is
 * handed down through the calls, and only reference codecs use it, to turn paths into live
 * objects.
 */
#pragma once
// How field values and handler arguments travel as JSON (scene files, scenarios, the inspector).
// Numbers, booleans and strings are themselves; vectors, quaternions ([x, y, z, w]) and colours
// ([r, g, b, a]) are arrays; enumerations are their member names or numbers; object references are
// paths "@Root/Child" and component references "@Root/Child:Class" (":Class#1" for the second).
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace eng {

using Json = nlohmann::json;
using Color = glm::vec4;

// Being a std::exception, it is also caught by handlers for that type, such as the one in
// EventBinding::invoke.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves reference paths while fields are set; throws FieldError when a path does not resolve.
class RefContext {
 public:
  virtual ~RefContext() = default;
  virtual ObjectRef object(std::string_view path) = 0;
  // Builds on object(), so a new context has to supply only that lookup. The class name may carry
  // a "#n" suffix, counted from zero.
  virtual Component* component(std::string_view path, std::string_view className);
};

// Resolves paths from the root objects of every loaded scene.
class GlobalRefContext : public RefContext {
 public:
  ObjectRef object(std::string_view path) override;
};

std::string refPath(ObjectRef ref);       // "@Root/Child", or null when gone
std::string refPath(const Component* c);  // "@Root/Child:Class"

// Enumerations registered with ARBOOK_ENUM carry their member names.
template <class E>
struct EnumTraits {
  // Codecs test this flag with if constexpr, so an enumeration without registration still compiles
  // and travels as a number.
  static constexpr bool registered = false;
};

// Declared but not defined: using a type that has no codec is a compile error. Enable is there for
// the specialisations that match a whole family of types, such as arithmetic types and
// enumerations.
template <class T, class Enable = void>
struct FieldCodec;

// A JSON number as T, refused (FieldError) when T cannot hold it: 1e30 for an int, 1e39 for a
// float (which would become infinity). A fraction given for an integer is cut off.
template <class T>
T fittingNumber(const Json& j) {
  static_assert(std::is_arithmetic_v<T>);
  // NaN stands for "not a number" here. It fails isfinite and every comparison below, so such
  // input ends in the FieldError.
  const double d = j.is_number() ? j.get<double>() : std::numeric_limits<double>::quiet_NaN();
  bool fits;
  if constexpr (std::is_floating_point_v<T>) {
    // The comparison is made in double, before narrowing: 1e39 is finite as a double but exceeds
    // the largest float, about 3.4e38.
    fits = std::isfinite(d) && std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  } else if (j.is_number_unsigned()) {
    // Unsigned JSON numbers are compared as 64-bit integers, because a double cannot hold every
    // integer above 2^53 exactly.
    fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  } else if (j.is_number_integer()) {
    const std::int64_t i = j.get<std::int64_t>();
    // in_range compares by value across signedness, so -1 is refused for an unsigned T instead of
    // wrapping to a large number.
    fits = std::in_range<T>(i);
  } else {
    // The limit is a power of two and therefore exact as a double. For a 32-bit int, digits is 31
    // and the range is -2^31 up to but not including 2^31. For unsigned types anything above -1
    // passes, since -0.5 is cut off to 0. Converting a double outside the range would be undefined
    // behaviour, so this test must come before the cast.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    fits = std::is_signed_v<T> ? (d >= -limit && d < limit) : (d > -1.0 && d < limit);
  }
  if (!fits)
    throw FieldError("the number " + j.dump() + " does not fit " +
                     (std::is_floating_point_v<T> ? "a float" : "an integer"));
  if constexpr (std::is_floating_point_v<T>) return static_cast<T>(d);
  // Integers skip the double to keep all their digits. An unsigned value above the int64 range
  // wraps to negative here and wraps back in the cast to a 64-bit unsigned T, so 2^64 - 1
  // survives.
  if (j.is_number_integer()) return static_cast<T>(j.get<std::int64_t>());
  return static_cast<T>(d);
}

// Defines a codec for a type that the JSON library converts directly. The library's own exception
// is translated, so callers see a FieldError with the offending value in it.
#define ARBOOK_PLAIN_CODEC(T, Name)                                              \
  template <>                                                                    \
  struct FieldCodec<T> {                                                         \
    static std::string typeName() { return Name; }                               \
    static Json toJson(const T& v) { return v; }                                 \
    static void fromJson(const Json& j, T& v, RefContext&) {                     \
      try {                                                                      \
        v = j.get<T>();                                                          \
      } catch (const Json::exception&) {                                         \
        throw FieldError(std::string("expected ") + Name + ", got " + j.dump()); \
      }                                                                          \
    }                                                                            \
  };

// Numbers are accepted as well: zero is false and anything else is true, so 2 and 0.5 both read as
// true.
template <>
struct FieldCodec<bool> {
  static std::string typeName() { return "bool"; }
  static Json toJson(const bool& v) { return v; }
  static void fromJson(const Json& j, bool& v, RefContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number())
      v = j.get<double>() != 0;
    else
      throw FieldError("expected bool, got " + j.dump());
  }
};

// Covers all integer and floating types except bool, which has its own codec above. A JSON true or
// false is taken as 1 or 0, and every other number goes through the range check of fittingNumber.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static std::string typeName() {
    if constexpr (std::is_floating_point_v<T>)
      return "float";
    else
      return "int";
  }
  static Json toJson(const T& v) { return v; }
  static void fromJson(const Json& j, T& v, RefContext&) {
    if (j.is_number())
      v = fittingNumber<T>(j);
    else if (j.is_boolean())
      v = j.get<bool>() ? 1 : 0;
    else
      throw FieldError("expected " + typeName() + ", got " + j.dump());
  }
};

// There is no conversion from other kinds: a number given for a string is refused, not printed
// into it.
ARBOOK_PLAIN_CODEC(std::string, "string")

template <>
struct FieldCodec<Json> {
  static std::string typeName() { return "json"; }
  static Json toJson(const Json& v) { return v; }
  // Takes any JSON value as it is, null included, and leaves its meaning to the code that owns the
  // field.
  static void fromJson(const Json& j, Json& v, RefContext&) { v = j; }
};

// Shared by the glm vector types; N must equal the number of components of Vec.
template <int N, class Vec>
struct VectorCodec {
  static std::string typeName() { return "vector" + std::to_string(N); }
  static Json toJson(const Vec& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void fromJson(const Json& j, Vec& v, RefContext&) {
    // The length must match exactly: [1, 2] is refused for a vec3 and is not padded with zero.
    if (!j.is_array() || j.size() != N)
      throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) throw FieldError("expected numbers, got " + j.dump());
      // The component type decides the rule: [1.9, 2] becomes (1, 2) in an ivec2 but keeps its
      // fraction in a vec2.
      v[i] = fittingNumber<typename Vec::value_type>(j[i]);
    }
  }
};
template <>
struct FieldCodec<glm::vec2> : VectorCodec<2, glm::vec2> {};
template <>
struct FieldCodec<glm::vec3> : VectorCodec<3, glm::vec3> {};
// Color is an alias of glm::vec4, so both share this codec and the type name mentions both.
template <>
struct FieldCodec<glm::vec4> : VectorCodec<4, glm::vec4> {
  static std::string typeName() { return "vector4|color"; }
};
template <>
struct FieldCodec<glm::ivec2> : VectorCodec<2, glm::ivec2> {};

template <>
struct FieldCodec<glm::quat> {
  static std::string typeName() { return "quaternion"; }
  static Json toJson(const glm::quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
  static void fromJson(const Json& j, glm::quat& q, RefContext& refs) {
    glm::vec4 v;
    VectorCodec<4, glm::vec4>::fromJson(j, v, refs);
    // The constructor takes w first while the JSON has it last: [0, 0, 0, 1] becomes quat(1, 0, 0,
    // 0), the identity. Normalising lets data give rounded or scaled values, so [0, 0, 0, 2] reads
    // as the same rotation.
    q = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // Lists the accepted names so that an error message shows the choices, for example "enum Channel
  // {Music, Voice}".
  static std::string typeName() {
    if constexpr (EnumTraits<E>::registered) {
      // Appended piece by piece: GCC 12 reports a false -Warray-bounds on the temporaries of
      // std::string's operator+ here once it inlines them.
      std::string names = "enum ";
      names += EnumTraits<E>::name;
      names += " {";
      bool first = true;
      for (const auto& [n, value] : EnumTraits<E>::entries) {
        if (!first) names += ", ";
        names += n;
        first = false;
      }
      names += '}';
      return names;
    } else {
      return "enum";
    }
  }
  // The first entry with this value gives the name, so order matters if two names share a value. A
  // value with no entry is written as its number.
  static Json toJson(const E& v) {
    if constexpr (EnumTraits<E>::registered)
      for (const auto& [n, value] : EnumTraits<E>::entries)
        if (value == v) return n;
    return static_cast<long long>(v);
  }
  static void fromJson(const Json& j, E& v, RefContext&) {
    // An integer is taken as the underlying value, listed or not, which lets the numbers written
    // by toJson be read back. A fraction such as 2.0 is not an integer in JSON terms and falls
    // through to the error.
    if (j.is_number_integer()) {
      v = static_cast<E>(j.get<long long>());
      return;
    }
    if constexpr (EnumTraits<E>::registered) {
      if (j.is_string())
        for (const auto& [n, value] : EnumTraits<E>::entries)
          if (j.get<std::string>() == n) {
            v = value;
            return;
          }
    }
    throw FieldError("expected a member of " + typeName() + ", got " + j.dump());
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static std::string typeName() { return "object"; }
  static Json toJson(const ObjectRef& r) {
    // An empty reference and one whose object is gone both become null, which reads back as an
    // empty reference.
    if (!r) return nullptr;
    return refPath(r);
  }
  static void fromJson(const Json& j, ObjectRef& r, RefContext& refs) {
    if (j.is_null()) {
      r = ObjectRef();
      return;
    }
    if (!j.is_string()) throw FieldError("expected an object path, got " + j.dump());
    r = refs.object(j.get<std::string>());
  }
};

std::string classNameOfType(const std::type_info& type);
// Not a template, so its body can stay in the source file: the type T reaches it only as the
// type_info used in messages and the isWanted test.
Component* resolveComponentPath(const Json& j, RefContext& refs, const std::type_info& wanted,
                                bool (*isWanted)(Component*));

template <class T>
struct FieldCodec<Ref<T>> {
  static std::string typeName() { return "component " + classNameOfType(typeid(T)); }
  static Json toJson(const Ref<T>& r) {
    if (!r) return nullptr;
    return refPath(r.get());
  }
  static void fromJson(const Json& j, Ref<T>& r, RefContext& refs) {
    if (j.is_null()) {
      r.reset();
      return;
    }
    // The lambda captures nothing, as it must to convert to a plain function pointer. It accepts
    // classes derived from T too.
    Component* c = resolveComponentPath(
        j, refs, typeid(T), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
    // Cannot be null: resolveComponentPath throws unless the same cast has succeeded.
    r = Ref<T>(dynamic_cast<T*>(c));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
  static Json toJson(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& item : v) a.push_back(FieldCodec<T>::toJson(item));
    return a;
  }
  static void fromJson(const Json& j, std::vector<T>& v, RefContext& refs) {
    if (!j.is_array()) throw FieldError("expected a list, got " + j.dump());
    // Elements are decoded into a separate list that is moved in at the end, so an error in one of
    // them leaves v unchanged. T must be default constructible.
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::fromJson(j[i], out[i], refs);
    v = std::move(out);
  }
};

}  // namespace eng

// Names the members of an enumeration for scene files and scenarios:
//   ARBOOK_ENUM(Channel, {"Music", Channel::Music}, {"Voice", Channel::Voice})
// Use at global scope.
#define ARBOOK_ENUM(E, ...)                                               \
  template <>                                                             \
  struct eng::EnumTraits<E> {                                             \
    static constexpr bool registered = true;                              \
    static constexpr const char* name = #E;                               \
    static constexpr std::pair<const char*, E> entries[] = {__VA_ARGS__}; \
  };
