/*
 * Runs emitters frame by frame: Update passes the frame time to simulate, which ages the living
 * particles, drops the expired ones and then emits new ones. play and pause only set flags and
 * counters that the next simulate acts on. A stopped system emits nothing but still ages the
 * particles it has left.
 */
#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace eng {

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : sceneObject().getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) {
    // A paused system resumes where it stood, keeping its time and fractional emission; one
    // already running is left alone, not restarted.
    if (p.playing_ && p.paused_) {
      p.paused_ = false;
      return;
    }
    if (p.playing_) return;
    p.playing_ = p.emitting_ = true;
    p.paused_ = false;
    p.time_ = 0;
    p.pendingEmission_ = 0;
    p.cycleStarted_ = false;
  });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  forEachSystem(withChildren, [clearParticles](ParticleSystem& p) {
    // Dropping the pause lets the remaining particles go on ageing, since simulate returns early
    // while paused.
    p.playing_ = p.emitting_ = p.paused_ = false;
    if (clearParticles) p.particles_.clear();
  });
}

void ParticleSystem::pause(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::clear(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

std::vector<float> ParticleSystem::particleSizes() const {
  std::vector<float> sizes;
  for (const Particle& p : particles_) sizes.push_back(p.size);
  return sizes;
}

void ParticleSystem::emit(int count) {
  // At the cap the surplus is dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
    particles_.push_back({0.0f, startSize});
}

void ParticleSystem::simulate(float dt) {
  if (paused_ || dt <= 0) return;
  for (Particle& p : particles_) p.age += dt;
  // remove_if keeps the survivors in order, so the list stays oldest first.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [&](const Particle& p) { return p.age >= startLifetime; }),
                   particles_.end());
  if (!emitting_) return;
  if (!cycleStarted_) {
    emit(burstCount);
    cycleStarted_ = true;
  }
  // A frame that crosses the end of a looping cycle is split there: with duration 5, time_ 4.9 and
  // dt 0.3, 0.1 s finishes the cycle, the burst fires, and 0.2 s runs in the next one.
  float left = dt;
  while (left > 0 && emitting_) {
    float untilEnd = std::max(duration - time_, 0.0f);
    float step = std::min(left, untilEnd);
    // Fractions carry over between frames: at 10 per second and 0.016 s a frame, 0.16 accrues each
    // time, so the seventh frame reaches 1.12, emits one and keeps 0.12.
    pendingEmission_ += emissionRate * step;
    int whole = static_cast<int>(std::floor(pendingEmission_));
    emit(whole);
    pendingEmission_ -= static_cast<float>(whole);
    time_ += step;
    left -= step;
    if (time_ >= duration) {
      if (!looping) {
        emitting_ = false;
        playing_ = false;
      } else {
        time_ = 0;
        emit(burstCount);
      }
    }
    // Without a duration, step is 0 and left never shrinks, so a looping system would spin here
    // forever.
    if (duration <= 0) break;
  }
}

void ParticleSystem::Update() {
  simulate(Time::deltaTime());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) play(false);
}

void ParticleSystem::OnDisable() {
  stop(false, true);
}

REGISTER_COMPONENT(ParticleSystem, field("startSize", &ParticleSystem::startSize),
                   field("startLifetime", &ParticleSystem::startLifetime),
                   field("duration", &ParticleSystem::duration),
                   field("looping", &ParticleSystem::looping),
                   field("playOnAwake", &ParticleSystem::playOnAwake),
                   field("emissionRate", &ParticleSystem::emissionRate),
                   field("burstCount", &ParticleSystem::burstCount),
                   field("maxParticles", &ParticleSystem::maxParticles),
                   handler("Play", &ParticleSystem::playAll),
                   handler("Stop", &ParticleSystem::stopAll))

}  // namespace eng
