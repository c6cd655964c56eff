#pragma once
// Surface properties of a collider: friction and bounciness, and how two touching surfaces combine
// theirs. Materials are plain values: a collider holds its own copy, and assigning another material
// takes effect at the next physics step.
//
// In scene data a material is either written in place
//   "material": {"name": "ZeroFriction", "friction": 0, "frictionCombine": "Minimum"}
// or named by the resource path of a JSON file of that shape ("material": "Physics/ZeroFriction").
#include <string>

#include "platform/engine/FieldCodec.h"

namespace eng {

// When two surfaces touch, the mode of higher rank wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  std::string name;         // empty for the default material
  float friction = 0.6f;    // Coulomb coefficient, 0 (ice) and up
  float bounciness = 0.0f;  // 0 (no bounce) to 1 (keeps all its speed)
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  bool operator==(const PhysicMaterial&) const = default;

  // The friction and bounciness of a contact between surfaces a and b.
  static float combinedFriction(const PhysicMaterial& a, const PhysicMaterial& b);
  static float combinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
};

template <>
struct FieldCodec<PhysicMaterial> {
  static std::string typeName() { return "physic material"; }
  static Json toJson(const PhysicMaterial& m);
  static void fromJson(const Json& j, PhysicMaterial& m, RefContext& refs);
};

}  // namespace eng

ARBOOK_ENUM(eng::PhysicMaterialCombine, {"Average", eng::PhysicMaterialCombine::Average},
            {"Minimum", eng::PhysicMaterialCombine::Minimum},
            {"Multiply", eng::PhysicMaterialCombine::Multiply},
            {"Maximum", eng::PhysicMaterialCombine::Maximum})
