#pragma once
// Registration of the app's own components: boot, loaders, localisation, pause, pools.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerApp();

}  // namespace arbook::modules
