#pragma once
// Registration of physics: rigid bodies, colliders, the character controller, navigation agents,
// queries.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformPhysics();

}  // namespace arbook::modules
