#pragma once
// Registration of the battle game.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerBattle();

}  // namespace arbook::modules
