#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vizo::test {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  // The home the run was given (HOME, and the XDG folders below it), kept as long as the result.
  std::shared_ptr<TempDir> home;

  std::filesystem::path ConfigHome() const { return home->path() / ".config"; }
};

// Runs the built vizoviewer-cli with the arguments (no shell involved, standard input
// empty) and collects what it printed. Each run gets a fresh home and XDG folders of its own,
// so the tool never touches the user's real ones, however the test was started.
CliResult RunCli(const std::vector<std::string>& args);
// The same with the viewer's settings file copied into that home first, as if the viewer had
// written it there: the tool then reads what a window stored.
CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& viewerSettings);

}  // namespace vizo::test
