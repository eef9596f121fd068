#pragma once
// vizoviewer-cli: each area of the program registers its own subcommands here.

#include <CLI/CLI.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vizo::cli {

// Exit codes of every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the operation ran and failed
constexpr int kExitUsage = 2;   // bad usage or unreadable input

// Thrown by a command to end with a message on standard error and the given exit code.
class CliError : public std::runtime_error {
 public:
  CliError(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

// One rule for every command that reads a file: a missing, unreadable or non-regular file
// (a folder, a FIFO that would block) ends the command with kExitUsage and a message.
void RequireInputFile(const std::string& path);

// A text for one field of a line-oriented output (tab-separated rows, key<TAB>value lines):
// a backslash, tab, line end or other control character in a file name or a value would
// forge fields or rows, so each is written as an escape ("\\", "\t", "\n", "\r", "\x01").
std::string LineField(std::string_view text);

// The command chosen on the command line; set by a subcommand's parse callback and run
// after parsing has succeeded, so usage errors never half-run a command.
struct CliSelection {
  std::function<int()> run;
};

void RegisterStoreCommands(CLI::App& app, CliSelection& selection);   // scan, memo, bookmarks
void RegisterPlayerCommands(CLI::App& app, CliSelection& selection);  // probe, grab
void RegisterTrackCommands(CLI::App& app, CliSelection& selection);   // track, gpx, export
void RegisterClipCommands(CLI::App& app, CliSelection& selection);    // clip
void RegisterSetupCommands(CLI::App& app, CliSelection& selection);   // setup read|normalize

}  // namespace vizo::cli
