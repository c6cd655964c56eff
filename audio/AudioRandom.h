#pragma once
// The random integers of the audio engine (random playlist tracks, random picks of a library):
// uniform in [0, n). Seeded from the system at start; tests seed it or script the picks.
#include <cstdint>
#include <functional>

namespace arbook {

struct AudioRandom {
  // A uniform integer in [0, n); 0 when n < 1.
  static int Range(int n);
  static void Seed(std::uint32_t seed);
  // Replaces the generator (nullptr restores it); the function receives n and returns the pick.
  static void SetSource(std::function<int(int)> source);
};

}  // namespace arbook
