#pragma once
// Runs the inverse-kinematics solvers in the frame. In the animation phase (Engine.h step 6) each
// solver puts back the pose it found before its last solve; after every LateUpdate (so after the
// components that aim the solvers) the offset modifiers run, then the full-body solvers, then the
// look-at solvers, each kind in the order it was enabled.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace arbook::ik {

class LookAtIK;
class FullBodyBipedIK;
class OffsetAmplifier;

class IKSystem : public eng::EngineSystem {
 public:
  explicit IKSystem(eng::Engine& engine);
  ~IKSystem() override;
  static IKSystem* current();

  void animate(double deltaTime) override;
  void afterUpdates() override;

  void add(LookAtIK& s);
  void remove(LookAtIK& s);
  void add(FullBodyBipedIK& s);
  void remove(FullBodyBipedIK& s);
  void add(OffsetAmplifier& s);
  void remove(OffsetAmplifier& s);

 private:
  template <class T>
  static void add(std::vector<eng::Ref<T>>& list, T& s);
  template <class T>
  static void remove(std::vector<eng::Ref<T>>& list, T& s);

  std::vector<eng::Ref<LookAtIK>> lookAts_;
  std::vector<eng::Ref<FullBodyBipedIK>> bodies_;
  std::vector<eng::Ref<OffsetAmplifier>> modifiers_;
  static IKSystem* current_;
};

}  // namespace arbook::ik
