/*
 * Turns a JSON file into a shared Template and resolves the scene fields that name one by path. A
 * failed load gives a log line and a null pointer; the field codec turns that null into a
 * FieldError.
 */
#include "platform/engine/Template.h"

#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"

namespace eng {

std::shared_ptr<Template> ResourceKind<Template>::load(const std::filesystem::path& file) {
  nlohmann::json description;
  try {
    description = readJsonDocument(file);
  } catch (const JsonDocumentError& e) {
    Log::error(e.what());
    return nullptr;
  }
  if (!description.is_object()) {
    Log::error(file.string() + ": a template holds one object description");
    return nullptr;
  }
  // Read before the description is moved away below; Tree.json without a "name" gives "Tree".
  std::string name = description.value("name", file.stem().string());
  return std::make_shared<Template>(name, std::move(description), file.string());
}

void FieldCodec<TemplateRef>::fromJson(const Json& j, TemplateRef& t, RefContext&) {
  if (j.is_null()) {
    t = {};
    return;
  }
  if (!j.is_string()) throw FieldError("expected a template path, got " + j.dump());
  t.path = j.get<std::string>();
  t.value = Resources::load<Template>(t.path);
  if (!t.value) throw FieldError("no template at \"" + t.path + "\"");
}

}  // namespace eng
