#pragma once
// Registration of snapshots: the gallery title, the snapshot loader.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerSnapshots();

}  // namespace arbook::modules
