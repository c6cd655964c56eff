#pragma once
// Registration of the mini-games.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerMinigames();

}  // namespace arbook::modules
