#pragma once
// Registration of the quiz.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerQuiz();

}  // namespace arbook::modules
