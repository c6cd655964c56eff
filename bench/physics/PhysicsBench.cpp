// One physics step of a battle scene: two characters of 30 colliders each walking through 100
// props on the floor. Target: under 0.5 ms a step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

// A creature: a body that cannot tip over, with 30 colliders on limb objects around it.
Rigidbody& character(eng::testing::EngineFixture& f, const std::string& name, glm::vec3 at) {
  // Only the root gets a Rigidbody; the parts are its children and carry just a collider each.
  SceneObject& root = f.object(name);
  root.transform().setPosition(at);
  Rigidbody& rb = root.addComponent<Rigidbody>();
  rb.mass = 5;
  // With height and all rotation frozen, the body can only slide in the horizontal plane.
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  for (int i = 0; i < 30; ++i) {
    SceneObject& part = f.object(name + "Part" + std::to_string(i), &root);
    float angle = static_cast<float>(i) * 0.7f;
    // The parts wind up a spiral of radius 0.6, 0.7 radians and 0.05 units of height apart, from
    // 0.3 at the first to 1.75 at the last.
    part.transform().setLocalPosition(
        {0.6f * std::cos(angle), 0.3f + 0.05f * static_cast<float>(i), 0.6f * std::sin(angle)});
    // The remainder deals the shapes out evenly: ten boxes, ten spheres and ten capsules.
    switch (i % 3) {
      case 0:
        part.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.3f};
        break;
      case 1:
        part.addComponent<SphereCollider>().radius = 0.12f;
        break;
      default: {
        auto& capsule = part.addComponent<CapsuleCollider>();
        capsule.radius = 0.08f;
        capsule.height = 0.4f;
        capsule.direction = 2;
      }
    }
  }
  return rb;
}

void props(eng::testing::EngineFixture& f) {
  for (int i = 0; i < 100; ++i) {
    SceneObject& prop = f.object("Prop" + std::to_string(i));
    // A grid of 10 by 10, column from the remainder and row from the integer division: prop 37
    // stands at x = 3, z = -3. At height 0.25, half the size of either shape, props just touch the
    // floor.
    prop.transform().setPosition({-7.5f + 1.5f * static_cast<float>(i % 10), 0.25f,
                                  -7.5f + 1.5f * static_cast<float>(i / 10)});
    if (i % 2)
      prop.addComponent<BoxCollider>().size = glm::vec3(0.5f);
    else
      prop.addComponent<SphereCollider>().radius = 0.25f;
    prop.addComponent<Rigidbody>().mass = 0.5f;
  }
}

void BM_PhysicsStepTwoCharactersAndHundredProps(benchmark::State& state) {
  eng::testing::EngineFixture f;
  SceneObject& ground = f.object("Floor");
  // The box is 1 high, so centring it at -0.5 puts the floor's surface at height 0.
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {40, 1, 40};
  Rigidbody& a = character(f, "Hornet", {-8, 0.05f, 0});
  Rigidbody& b = character(f, "Mantis", {8, 0.05f, 0});
  props(f);
  PhysicsWorld& world = *PhysicsWorld::current();
  // Two simulated seconds outside the timed loop, so that first contacts are not measured.
  for (int i = 0; i < 100; ++i) world.physicsStep(0.02), world.afterPhysicsStep();  // settle

  int step = 0;
  for (auto _ : state) {
    // The two walk towards each other through the props and back.
    float phase = static_cast<float>(step++) * 0.02f;
    // Velocity is set anew each step, so collisions cannot bring the walk to a halt. The x part
    // changes sign when phase passes pi, after about 157 steps; left unhindered, a would get from
    // -8 to about -2 by then, and b mirrors it.
    a.setVelocity({3 * std::cos(phase * 0.5f), 0, std::sin(phase)});
    b.setVelocity({-3 * std::cos(phase * 0.5f), 0, -std::sin(phase)});
    world.physicsStep(0.02);
    world.afterPhysicsStep();
  }
  state.counters["objects"] = world.objectCount();
}
BENCHMARK(BM_PhysicsStepTwoCharactersAndHundredProps)->Unit(benchmark::kMicrosecond);

}  // namespace
