#pragma once
// Registration of the LAN battle.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerLan();

}  // namespace arbook::modules
