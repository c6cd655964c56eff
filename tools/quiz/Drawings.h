#pragma once
// Drawings of the quiz's pictures: the creatures, counted body parts, and the things the answers
// name (foods, homes, animals, objects). Everything is drawn with plain shapes on a light card,
// big and simple enough for a child to tell what each one shows.
#include <string>

#include <opencv2/core.hpp>

namespace arbook::quiz {

// What a drawing is of, as the question tables name it.
struct Subject {
  std::string kind;      // "creature", "legs", "wings", "antennae", "bodyParts", "eyes", "count",
                         // "colour", "size", "lifespan" or "thing"
  std::string value;     // creature key, count, colour, length, time or thing key
  std::string creature;  // the creature the question is about (colour pictures paint it)
};

// Draws `subject` into `canvas` (BGR), filling the rectangle `area`. Throws std::runtime_error
// for a value it cannot draw, so a typing error in a table stops the tool.
void draw(cv::Mat& canvas, const cv::Rect& area, const Subject& subject);

// Whether `draw` knows the thing key.
bool knowsThing(const std::string& key);

}  // namespace arbook::quiz
