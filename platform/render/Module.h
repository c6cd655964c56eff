#pragma once
// Registration of the renderers' data: cameras, meshes, materials, renderers, lights.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerPlatformRender();

}  // namespace arbook::modules
