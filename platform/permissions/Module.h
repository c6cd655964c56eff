#pragma once
// Registration of runtime permissions.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformPermissions();

}  // namespace arbook::modules
