#pragma once
// The one place that chooses backends: real devices for `run`, scripted ones for scenarios, and
// the developer tools' subcommands.
#include <CLI/CLI.hpp>

namespace eng {
class Engine;
}

void installRealBackends(eng::Engine& engine);
// The drawing backend alone: the window, else offscreen (part of the real backends).
void installRenderer(eng::Engine& engine);
// Scripted backends; `draw` adds the offscreen renderer (otherwise nothing is drawn).
void installScenarioBackends(eng::Engine& engine, bool draw);
// Tool subcommands (registered on the command line before parsing, run after).
void addToolCommands(CLI::App& app);
int runToolCommand(CLI::App& app);
