#pragma once
// Registration of the app's pieces every subsystem shares: keys, singletons, localisation, native
// dialogs.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerAppShared();

}  // namespace arbook::modules
