#pragma once
// Base of the components that draw a mesh with materials (MeshRenderer, SkinnedMeshRenderer).
// Look-ups by Renderer find either kind. Nothing is drawn headless yet; the renderer keeps what a
// drawing backend needs and answers the questions components ask (materials, bounds, enabled).
//
// Materials are shared by pointer, as set in scene data or by setMaterials(). materials() and
// material() are for code that changes a material at run time: on the first call the renderer
// takes its own copies, so tinting one object leaves every other user of the material alone;
// later calls return the same copies, and the renderer draws with them from then on.
// sharedMaterials() keeps answering the shared ones.
//
// Scene field "materials": a list of resource paths ("Materials/GreenLight") or inline material
// descriptions (see Material.h).
#include <memory>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

class Renderer : public Component {
 public:
  const std::vector<MaterialPtr>& sharedMaterials() const { return shared_; }
  MaterialPtr sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
  // Replaces the materials (and drops any own copies).
  void setMaterials(std::vector<MaterialPtr> materials);
  void setMaterial(MaterialPtr material) { setMaterials({std::move(material)}); }

  // This renderer's own copies (made on the first call).
  const std::vector<std::shared_ptr<Material>>& materials();
  // The first own copy; null without materials.
  std::shared_ptr<Material> material();
  // What it draws with: its own copies once made, the shared materials before.
  std::vector<MaterialPtr> renderedMaterials() const;

  // The mesh it draws (from the object's MeshFilter, or its own for a skinned renderer).
  virtual std::shared_ptr<const Mesh> renderedMesh() const = 0;
  // World-space box around the mesh as the transform places it now; without a mesh, an empty box
  // at the object's position.
  Bounds bounds() const;

 private:
  std::vector<MaterialPtr> shared_;
  std::vector<std::shared_ptr<Material>> own_;
  bool ownMade_ = false;
};

}  // namespace eng
