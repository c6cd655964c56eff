#pragma once
// Merges the skinned meshes below a customisable object into one mesh drawn with one material
// whose main texture (and normal map) is an atlas of every part's picture: one draw instead of one
// per part. On first activation: the visible parts' renderers are collected in order, their bones,
// weights, bind poses, triangles, vertices, normals and texture coordinates concatenated (each
// part's coordinates moved into its rectangle of the atlas), the parts' objects removed, and a
// skinned renderer with the merged mesh added to this object. A part's colour is baked into its
// atlas picture; a part drawn rigidly (without bone weights) follows this object.
#include "platform/engine/Component.h"

namespace arbook {

class CombineAndAtlas : public eng::Component {
 public:
  bool hasNormalMaps = true;
  int maxAtlasSize = 2048;

  void Start() override;
};

}  // namespace arbook
