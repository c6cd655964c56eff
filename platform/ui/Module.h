#pragma once
// Registration of the UI kit: widgets, tweens, the UI camera.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformUi();

}  // namespace arbook::modules
