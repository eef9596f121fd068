#include "support/CliRunner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "support/RunProgram.h"
#include "support/TempDir.h"

extern char** environ;

namespace vizo::test {
namespace {

// The test's environment with HOME and every XDG folder moved into home.
std::vector<std::string> PrivateEnvironment(const std::filesystem::path& home) {
  // Paths are relative to home; the empty one for HOME stands for home itself.
  const std::pair<const char*, const char*> folders[] = {
      {"HOME", ""},
      {"XDG_CONFIG_HOME", ".config"},
      {"XDG_CACHE_HOME", ".cache"},
      {"XDG_DATA_HOME", ".local/share"},
      {"XDG_STATE_HOME", ".local/state"},
      {"XDG_RUNTIME_DIR", ".runtime"},
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // Inherited values of these names are dropped before the new ones are appended, since with
    // duplicates a lookup could still find the user's own folder.
    if (std::none_of(std::begin(folders), std::end(folders), [&](const auto& f) { return name == f.first; }))
      env.push_back(entry);
  }
  for (const auto& [name, relative] : folders) {
    const std::filesystem::path folder = *relative ? home / relative : home;
    std::filesystem::create_directories(folder);
    env.push_back(std::string(name) + "=" + folder.string());
  }
  std::filesystem::permissions(home / ".runtime", std::filesystem::perms::owner_all);  // 0700, as XDG asks
  return env;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) { return RunCli(args, {}); }

CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& viewerSettings) {
  CliResult result;
  result.home = std::make_shared<TempDir>();
  const std::vector<std::string> env = PrivateEnvironment(result.home->path());
  if (!viewerSettings.empty()) {
    const std::filesystem::path folder = result.ConfigHome() / "vizoviewer";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(viewerSettings, folder / "vizoviewer.ini");
  }
  std::vector<std::string> argv{VIZO_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  ProgramResult run = RunProgram(argv, &env);
  result.exitCode = run.exitCode;
  result.out = std::move(run.out);
  result.err = std::move(run.err);
  return result;
}

}  // namespace vizo::test
