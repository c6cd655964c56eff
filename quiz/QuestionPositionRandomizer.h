#pragma once
// Gives the answer slots new names before every question, so that the right answer's picture
// lands in a random place: each slot object, and its tap target (the child at index 2 of the
// slot object's parent), is named "A1" to "A4" by a uniformly random assignment.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class QuestionPositionRandomizer : public eng::Component {
 public:
  static constexpr int kNames = 4;  // the pool holds A1 to A4

  std::vector<eng::ObjectRef> Answers;
  std::vector<int> maxValue = freshPool();
  int randomNumber = 0;
  int oldValue = 0;

  void MixNames();

  static std::vector<int> freshPool() { return {1, 2, 3, 4}; }
};

}  // namespace arbook
