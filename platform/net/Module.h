#pragma once
// Registration of the networking kit.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes and the session system;
// calling it again does nothing.
void registerPlatformNet();

}  // namespace arbook::modules
