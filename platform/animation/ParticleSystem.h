#pragma once
// A particle emitter. Nothing is drawn headless, but the emission is simulated for real: while
// playing, particles are born at emissionRate per second (plus burstCount at the start of each
// cycle) with the current start size, live startLifetime seconds and die; a system that is not
// looping stops emitting after duration seconds. Sizes are taken at birth, so scaling startSize
// (pooled effects that grow with their model) applies to the particles born afterwards.
//
// With playOnAwake a system plays whenever it is enabled; disabling it (or its object) stops it
// and clears its particles.
#include <vector>

#include "platform/engine/Component.h"

namespace eng {

class ParticleSystem : public Component {
 public:
  float startSize = 1.0f;
  float startLifetime = 5.0f;  // seconds
  float duration = 5.0f;       // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10.0f;  // particles per second
  int burstCount = 0;          // particles at the start of each cycle
  int maxParticles = 1000;

  // The same on the systems of every descendant too, when withChildren.
  void play(bool withChildren = true);
  void stop(bool withChildren = true, bool clearParticles = false);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Handlers for scene data and messages ("Play", "Stop"): with children.
  void playAll() { play(true); }
  void stopAll() { stop(true); }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  // Playing, or still showing particles.
  bool isAlive() const { return isPlaying() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle
  // Sizes of the living particles, oldest first.
  std::vector<float> particleSizes() const;

  // Advances the simulation (called every frame with the game delta time).
  void simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    float age = 0;
    float size = 1;
  };
  template <class F>
  void forEachSystem(bool withChildren, F&& f);
  void emit(int count);

  std::vector<Particle> particles_;
  float time_ = 0;
  float pendingEmission_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool cycleStarted_ = false;
};

}  // namespace eng
