#pragma once
// Registration of marker tracking and the AR camera helpers.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerAr();

}  // namespace arbook::modules
