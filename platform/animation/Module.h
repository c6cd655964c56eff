#pragma once
// Registration of animation: the animator and its controllers, the legacy clip player, particles.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformAnimation();

}  // namespace arbook::modules
