#include "support/CliRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vizo::test {
namespace {

// The test's environment with HOME and every XDG folder moved into home.
std::vector<std::string> PrivateEnvironment(const std::filesystem::path& home) {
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

CliResult RunCli(const std::vector<std::string>& args) {
  CliResult result;
  result.home = std::make_shared<TempDir>();
  std::vector<std::string> env = PrivateEnvironment(result.home->path());
  std::vector<char*> rawEnv;
  for (auto& entry : env) rawEnv.push_back(entry.data());
  rawEnv.push_back(nullptr);

  TempDir capture;
  const std::string outPath = (capture.path() / "out").string(), errPath = (capture.path() / "err").string();
  std::vector<std::string> argv{VIZO_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& arg : argv) raw.push_back(arg.data());
  raw.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), rawEnv.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

}  // namespace vizo::test
