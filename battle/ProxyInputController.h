#pragma once
// The input controller of a character this device's controls do not drive: it never reports a
// button, an axis or a direction, and accepts every enable request.
#include "battle/AbstractInputController.h"

namespace arbook {

class ProxyInputController : public AbstractInputController {};

}  // namespace arbook
