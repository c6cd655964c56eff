#pragma once
// Registration of snapshots: the snapshot loader and the creature camera's render texture.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerSnapshots();

}  // namespace arbook::modules
