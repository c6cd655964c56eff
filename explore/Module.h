#pragma once
// Registration of insect exploration.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerExplore();

}  // namespace arbook::modules
