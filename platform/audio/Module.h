#pragma once
// Registration of audio sources and the listener.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformAudio();

}  // namespace arbook::modules
