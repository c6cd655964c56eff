#pragma once
// Registration of native dialogs.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformDialogs();

}  // namespace arbook::modules
