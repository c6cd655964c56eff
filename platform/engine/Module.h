#pragma once
// Registration of the engine core.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformEngine();

}  // namespace arbook::modules
