#pragma once
// Remote-call handlers: operations of a component that the networking kit calls by a numeric id
// when a call addressed to the component's networked object arrives. They are registered beside
// the class's other handlers:
//
//   REGISTER_COMPONENT(GameController,
//     remoteCall(17, "RFC_FinishGame", &GameController::RFC_FinishGame));
//
// Arguments travel as typed values; a handler takes them as int, float, bool, std::string,
// glm::vec3 or glm::quat, in order. The kit checks a call's types against the handler before it
// runs it, so the handler sees only well-typed, finite values.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Component;

// The order of the alternatives matches RemoteArgType (index + 1).
using RemoteArg = std::variant<std::int32_t, float, bool, std::string, glm::vec3, glm::quat>;

enum class RemoteArgType : std::uint8_t { Int = 1, Float, Bool, String, Vector, Quaternion };

inline RemoteArgType typeOf(const RemoteArg& arg) {
  return static_cast<RemoteArgType>(arg.index() + 1);
}
const char* remoteArgTypeName(RemoteArgType type);

// Who may send a call: anyone in the channel, only the object's owner, or only the host.
enum class RemoteSender : std::uint8_t { Anyone, Owner, Host };

struct RemoteCallInfo {
  int id = 0;
  std::string name;
  std::vector<RemoteArgType> argTypes;
  RemoteSender sender = RemoteSender::Anyone;
  // Runs the operation; the arguments have been checked against argTypes.
  std::function<void(Component&, const std::vector<RemoteArg>&)> call;
};

// The argument type a handler parameter of type T takes.
template <class T>
constexpr RemoteArgType remoteArgTypeOf() {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>)
    return RemoteArgType::Bool;
  else if constexpr (std::is_integral_v<D>)
    return RemoteArgType::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return RemoteArgType::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return RemoteArgType::String;
  else if constexpr (std::is_same_v<D, glm::vec3>)
    return RemoteArgType::Vector;
  else if constexpr (std::is_same_v<D, glm::quat>)
    return RemoteArgType::Quaternion;
  else
    static_assert(
        sizeof(D) == 0,
        "a remote-call argument is int, float, bool, std::string, glm::vec3 or glm::quat");
}

// A handler parameter's value from a checked argument.
template <class T>
std::decay_t<T> remoteArgValue(const RemoteArg& arg) {
  using D = std::decay_t<T>;
  constexpr RemoteArgType type = remoteArgTypeOf<D>();
  return static_cast<D>(std::get<static_cast<std::size_t>(type) - 1>(arg));
}

// The typed value a sender's argument travels as.
template <class T>
RemoteArg toRemoteArg(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>)
    return RemoteArg(std::in_place_index<2>, value);
  else if constexpr (std::is_integral_v<D>)
    return RemoteArg(std::in_place_index<0>, static_cast<std::int32_t>(value));
  else if constexpr (std::is_floating_point_v<D>)
    return RemoteArg(std::in_place_index<1>, static_cast<float>(value));
  else if constexpr (std::is_convertible_v<D, std::string>)
    return RemoteArg(std::in_place_index<3>, std::string(value));
  else if constexpr (std::is_same_v<D, glm::vec3>)
    return RemoteArg(std::in_place_index<4>, value);
  else if constexpr (std::is_same_v<D, glm::quat>)
    return RemoteArg(std::in_place_index<5>, value);
  else
    static_assert(sizeof(D) == 0,
                  "a remote-call argument is int, float, bool, string, glm::vec3 or glm::quat");
}

// True when the arguments have exactly the handler's types, in order.
bool remoteArgsMatch(const std::vector<RemoteArgType>& expected,
                     const std::vector<RemoteArg>& args);
// "(int, vector)": for log lines about refused calls.
std::string describeRemoteArgs(const std::vector<RemoteArg>& args);
std::string describeRemoteArgTypes(const std::vector<RemoteArgType>& types);

}  // namespace eng
