/*
 * Starts an external program for each file or address and remembers its process id until the
 * process has been collected. Both open methods go through run, which first clears out finished
 * children so that they do not pile up as zombies.
 */
#include "platform/docviewer/DesktopDocumentViewer.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/docviewer/DocumentViewer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace eng {

DesktopDocumentViewer::DesktopDocumentViewer(std::string program) : program_(std::move(program)) {}

DesktopDocumentViewer::~DesktopDocumentViewer() {
  // Does not block, so viewers still open are left running when the backend goes away.
  reap(false);
}

bool DesktopDocumentViewer::open(const std::filesystem::path& file) {
  return run(file.string());
}

bool DesktopDocumentViewer::openAddress(const std::string& address) {
  return run(address);
}

bool DesktopDocumentViewer::run(std::string argument) {
  reap(false);
  // argv takes mutable char pointers, so the program name is copied and the argument is taken by
  // value.
  std::string program = program_;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp looks the program up on PATH and runs it with exactly these arguments.
  const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself instead of setting errno, hence strerror(failed).
  if (failed != 0) {
    Log::error("Document viewer: could not start " + program_ + ": " + std::strerror(failed));
    return false;
  }
  children_.push_back(child);
  Log::info("[docviewer] " + program_ + " " + argument);
  return true;
}

void DesktopDocumentViewer::reap(bool block) {
  std::erase_if(children_, [block](pid_t child) {
    int status = 0;
    pid_t done;
    do {
      // With WNOHANG the result is 0 while the child still runs, which keeps it in the list; a
      // signal interrupting the wait only repeats the call.
      done = waitpid(child, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    return done != 0;  // ended, or no longer ours to wait for
  });
}

void installDesktopDocumentViewer(Engine& engine) {
  const std::string program = engine.config().value("documentViewer", std::string("xdg-open"));
  DocumentViewer::system().setBackend(std::make_unique<DesktopDocumentViewer>(program));
}

}  // namespace eng
