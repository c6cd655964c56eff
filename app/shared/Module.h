#pragma once
// Registration of the app's pieces the subsystems share: keys, singletons, localisation, dialogs,
// pools, pause, waiting overlay, fader.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerAppShared();

}  // namespace arbook::modules
