#pragma once
// Registration of the touch-gesture recogniser.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformGestures();

}  // namespace arbook::modules
