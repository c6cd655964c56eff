#pragma once
// Registration of the document viewer.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformDocviewer();

}  // namespace arbook::modules
