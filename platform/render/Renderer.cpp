/*
 * Keeps a component's materials in two lists: the shared pointers it was given, and private copies
 * made the first time code asks for materials it may change. Drawing and the "materials" field
 * read the copies once they exist and the shared list until then. Setting materials drops the
 * copies, so the next request clones the new list.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace eng {

void Renderer::setMaterials(std::vector<MaterialPtr> materials) {
  shared_ = std::move(materials);
  own_.clear();
  ownMade_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!ownMade_) {
    own_.clear();
    for (const MaterialPtr& shared : shared_) {
      // A null entry stays null, so slot i here still matches slot i of the shared list.
      std::shared_ptr<Material> copy = shared ? std::make_shared<Material>(*shared) : nullptr;
      if (copy) copy->resourcePath.clear();  // no longer the file's material
      own_.push_back(std::move(copy));
    }
    ownMade_ = true;
  }
  return own_;
}

std::shared_ptr<Material> Renderer::material() {
  const auto& list = materials();
  return list.empty() ? nullptr : list.front();
}

std::vector<MaterialPtr> Renderer::renderedMaterials() const {
  if (!ownMade_) return shared_;
  return {own_.begin(), own_.end()};
}

Bounds Renderer::bounds() const {
  std::shared_ptr<const Mesh> mesh = renderedMesh();
  if (!mesh) return Bounds::fromCenterSize(transform().position(), glm::vec3(0.0f));
  return mesh->bounds().transformed(transform().localToWorldMatrix());
}

namespace {

using MaterialList = std::vector<MaterialPtr>;

// A copy of an object carries the materials as drawn, so a tinted renderer stays tinted.
ClassItem materialsField() {
  FieldInfo f;
  f.name = "materials";
  f.type = FieldCodec<MaterialList>::typeName();
  f.get = [](const Component& c) {
    return FieldCodec<MaterialList>::toJson(static_cast<const Renderer&>(c).renderedMaterials());
  };
  f.set = [](Component& c, const Json& value, RefContext& refs) {
    MaterialList list;
    FieldCodec<MaterialList>::fromJson(value, list, refs);
    // Goes through setMaterials() so that copies made before are dropped and cannot hide the
    // loaded list.
    static_cast<Renderer&>(c).setMaterials(std::move(list));
  };
  return ClassItem{{std::move(f)}, {}};
}

}  // namespace

REGISTER_COMPONENT(Renderer, materialsField())

}  // namespace eng
