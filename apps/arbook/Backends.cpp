#include "apps/arbook/Backends.h"

#include "platform/engine/Engine.h"

void installRealBackends(eng::Engine&) {}

void installScenarioBackends(eng::Engine&) {}

void addToolCommands(CLI::App&) {}

int runToolCommand(CLI::App& app) {
  (void)app;
  return 0;
}
