#pragma once
// The native activity indicator (the platform's progress dialog), class-level.
#include <string>

namespace arbook {

class NativeDialogController {
 public:
  static void ShowActivity(const std::string& Title, const std::string& Content);
  static void HideActivity();
};

}  // namespace arbook
