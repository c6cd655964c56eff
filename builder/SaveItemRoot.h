#pragma once
// The saveable object at the top of a customisable model: a SaveItem with nothing added.
#include "builder/SaveItem.h"

namespace arbook {

class SaveItemRoot : public SaveItem {};

}  // namespace arbook
