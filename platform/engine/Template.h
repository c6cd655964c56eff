#pragma once
// Object templates: a scene object tree described as data (content/Prefab/..., any template
// folder), instantiated at run time or placed into scenes. A template file holds one object
// description, the same shape as an entry of a scene's "objects" list.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"

namespace eng {

class Template {
 public:
  Template(std::string name, nlohmann::json description, std::string source)
      : name_(std::move(name)), description_(std::move(description)), source_(std::move(source)) {}
  const std::string& name() const { return name_; }
  const nlohmann::json& description() const { return description_; }
  const std::string& source() const { return source_; }  // file, for error messages

 private:
  std::string name_;
  nlohmann::json description_;
  std::string source_;
};

template <>
struct ResourceKind<Template> {
  static std::vector<std::string> extensions() { return {".json"}; }
  static std::shared_ptr<Template> load(const std::filesystem::path& file);
};

// A field holding a template, written in scene data as its resource path.
struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> value;
  explicit operator bool() const { return value != nullptr; }
  const Template& operator*() const { return *value; }
  const Template* operator->() const { return value.get(); }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string typeName() { return "template"; }
  static Json toJson(const TemplateRef& t) {
    if (t.path.empty()) return nullptr;
    return t.path;
  }
  static void fromJson(const Json& j, TemplateRef& t, RefContext&);
};

}  // namespace eng
