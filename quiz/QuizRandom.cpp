/*
 * Draws the quiz's integers from one generator shared by the whole program, so seeding it changes
 * the picks of every later caller.
 */
#include "quiz/QuizRandom.h"

#include <random>

namespace arbook {

namespace {

std::mt19937& generator() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

int QuizRandom::Range(int n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

void QuizRandom::Seed(std::uint32_t seed) {
  generator().seed(seed);
}

}  // namespace arbook
