#pragma once
// Registration of device input: touches, mouse and keys, the gyroscope, the location service.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformInput();

}  // namespace arbook::modules
