#pragma once
// The quiz's random picks (which question comes next, which slot gets which answer name): uniform
// integers in [0, n). Seeded from the system at start; tests may seed it.
#include <cstdint>

namespace arbook {

struct QuizRandom {
  // A uniform integer in [0, n); 0 when n < 1.
  static int Range(int n);
  static void Seed(std::uint32_t seed);
};

}  // namespace arbook
