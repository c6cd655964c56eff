/*
 * Draws integers from one process-wide Mersenne Twister, created on first use; while a scripted
 * source is set it takes over, and its picks are clamped into [0, n - 1] so that callers can index
 * with them.
 */
#include "audio/AudioRandom.h"

#include <random>

namespace arbook {

namespace {

struct Generator {
  std::mt19937 engine{std::random_device{}()};
  std::function<int(int)> scripted;
};

Generator& generator() {
  static Generator g;
  return g;
}

}  // namespace

int AudioRandom::Range(int n) {
  if (n < 1) return 0;
  Generator& g = generator();
  if (g.scripted) {
    int pick = g.scripted(n);
    return pick < 0 ? 0 : (pick >= n ? n - 1 : pick);
  }
  return std::uniform_int_distribution<int>(0, n - 1)(g.engine);
}

void AudioRandom::Seed(std::uint32_t seed) {
  generator().engine.seed(seed);
}

void AudioRandom::SetSource(std::function<int(int)> source) {
  generator().scripted = std::move(source);
}

}  // namespace arbook
