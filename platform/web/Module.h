#pragma once
// Registration of web requests.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformWeb();

}  // namespace arbook::modules
