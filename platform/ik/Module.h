#pragma once
// Registration of the look-at and biped IK layer.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformIk();

}  // namespace arbook::modules
