#pragma once
// Each library of ours registers what it brings (component classes, engine systems, scenario
// steps) in one function, declared in its folder's Module.h and defined in its Module.cpp. The
// executable and the test programs call the functions of the libraries they use; nothing registers
// itself from a static initialiser, so a library links like any other.
//
//   // explore/Module.cpp: includes explore/Module.h, this header and the Module.h of every
//   // library explore builds on.
//
//   ARBOOK_MODULE_COMPONENTS(registerExploreComponents, HotSpotSelector, ModeController)
//
//   namespace arbook::modules {
//   void registerExplore() {
//     static std::once_flag once;
//     std::call_once(once, [] {
//       registerPlatformUi();           // the modules this one builds on, first
//       registerExploreComponents();
//     });
//   }
//   }  // namespace arbook::modules
//
// A module registers the modules it builds on before its own classes, so calling the function of
// the topmost library registers everything below it; calling a module twice does nothing.
#include <memory>
#include <mutex>

#include "platform/engine/EngineSystem.h"

namespace eng {

// Adds a system that every engine made from now on installs (the class needs a constructor
// taking Engine&). Systems of the same frame phase run in the order they were added, so a kit
// adds its systems after the modules it builds on.
template <class System>
void addDefaultSystem() {
  defaultSystemFactories().push_back([](Engine& e) { return std::make_shared<System>(e); });
}

}  // namespace eng

// ARBOOK_MODULE_COMPONENTS(function, Class...) declares the registration function each
// REGISTER_COMPONENT block defines and a function `function()` that calls them all, in order.
#define ARBOOK_MODULE_DECLARE_ONE(Class) extern "C" void ARBOOK_REGISTER_FUNCTION(Class)();
#define ARBOOK_MODULE_CALL_ONE(Class) ARBOOK_REGISTER_FUNCTION(Class)();
#define ARBOOK_MODULE_COMPONENTS(function, ...)           \
  ARBOOK_FOR_EACH(ARBOOK_MODULE_DECLARE_ONE, __VA_ARGS__) \
  namespace {                                             \
  void function() {                                       \
    ARBOOK_FOR_EACH(ARBOOK_MODULE_CALL_ONE, __VA_ARGS__)  \
  }                                                       \
  }

// The same names as in Registry.h (an identical definition may be repeated).
#define ARBOOK_REGISTER_CAT2(a, b) a##b
#define ARBOOK_REGISTER_CAT(a, b) ARBOOK_REGISTER_CAT2(a, b)
#define ARBOOK_REGISTER_FUNCTION(Class) ARBOOK_REGISTER_CAT(arbook_register_, Class)

// ARBOOK_FOR_EACH(macro, a, b, c) expands to macro(a) macro(b) macro(c), for up to 256 arguments.
#define ARBOOK_PARENS ()
#define ARBOOK_EXPAND(...) \
  ARBOOK_EXPAND4(ARBOOK_EXPAND4(ARBOOK_EXPAND4(ARBOOK_EXPAND4(__VA_ARGS__))))
#define ARBOOK_EXPAND4(...) \
  ARBOOK_EXPAND3(ARBOOK_EXPAND3(ARBOOK_EXPAND3(ARBOOK_EXPAND3(__VA_ARGS__))))
#define ARBOOK_EXPAND3(...) \
  ARBOOK_EXPAND2(ARBOOK_EXPAND2(ARBOOK_EXPAND2(ARBOOK_EXPAND2(__VA_ARGS__))))
#define ARBOOK_EXPAND2(...) \
  ARBOOK_EXPAND1(ARBOOK_EXPAND1(ARBOOK_EXPAND1(ARBOOK_EXPAND1(__VA_ARGS__))))
#define ARBOOK_EXPAND1(...) __VA_ARGS__
#define ARBOOK_FOR_EACH(macro, ...) \
  __VA_OPT__(ARBOOK_EXPAND(ARBOOK_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ARBOOK_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ARBOOK_FOR_EACH_AGAIN ARBOOK_PARENS(macro, __VA_ARGS__))
#define ARBOOK_FOR_EACH_AGAIN() ARBOOK_FOR_EACH_STEP
