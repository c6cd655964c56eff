#pragma once
// Registration of usage analytics.

namespace arbook::modules {

// Registers the modules this library builds on, then its own classes; calling it again does
// nothing.
void registerAnalytics();

}  // namespace arbook::modules
