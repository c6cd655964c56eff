#pragma once
// Registration of the builder.
namespace arbook::modules {
// Registers the modules the builder builds on, then its own classes; calling it again does nothing.
void registerBuilder();
}  // namespace arbook::modules
