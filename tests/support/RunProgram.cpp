#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "support/FileBytes.h"
#include "support/TempDir.h"

extern char** environ;

namespace vizo::test {

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>* env) {
  TempDir capture;
  const std::string outPath = (capture.path() / "out").string(), errPath = (capture.path() / "err").string();
  std::vector<std::string> args = argv;
  std::vector<char*> raw;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn; argv
  // needs at least the program name.
  for (auto& arg : args) raw.push_back(arg.data());
  raw.push_back(nullptr);
  std::vector<std::string> envCopy = env ? *env : std::vector<std::string>{};
  std::vector<char*> rawEnv;
  for (auto& entry : envCopy) rawEnv.push_back(entry.data());
  rawEnv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ProgramResult result;
  // If the spawn fails, exitCode keeps its initial value.
  if (posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), env ? rawEnv.data() : environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace vizo::test
