#pragma once
// Registration of the audio subsystem.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerAudio();

}  // namespace arbook::modules
