/*
 * Compares remote-call arguments with the types a handler expects and writes type lists as text;
 * both jobs read an argument's type through typeOf and ignore its value.
 */
#include "platform/engine/RemoteCall.h"

namespace eng {

const char* remoteArgTypeName(RemoteArgType type) {
  switch (type) {
    case RemoteArgType::Int:
      return "int";
    case RemoteArgType::Float:
      return "float";
    case RemoteArgType::Bool:
      return "bool";
    case RemoteArgType::String:
      return "string";
    case RemoteArgType::Vector:
      return "vector";
    case RemoteArgType::Quaternion:
      return "quaternion";
  }
  // Reached for a value that is no enumerator, such as 0, since the numbering starts at 1.
  return "unknown";
}

bool remoteArgsMatch(const std::vector<RemoteArgType>& expected,
                     const std::vector<RemoteArg>& args) {
  // Checked first so that expected[i] below stays in range; two empty lists match.
  if (expected.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (typeOf(args[i]) != expected[i]) return false;
  return true;
}

std::string describeRemoteArgTypes(const std::vector<RemoteArgType>& types) {
  std::string out = "(";
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i) out += ", ";
    out += remoteArgTypeName(types[i]);
  }
  return out + ")";
}

std::string describeRemoteArgs(const std::vector<RemoteArg>& args) {
  std::vector<RemoteArgType> types;
  for (const RemoteArg& a : args) types.push_back(typeOf(a));
  return describeRemoteArgTypes(types);
}

}  // namespace eng
