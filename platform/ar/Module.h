#pragma once
// Registration of the AR session and image tracking.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformAr();

}  // namespace arbook::modules
