// Every test process runs with a home of its own below the build tree, so nothing a test does
// (the viewer's settings, the registry marker, Qt's and GStreamer's caches) reaches the real one.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/AppPaths.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;

TEST(TestHome, EveryTestProcessHasAHomeOfItsOwn) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr) << "run the tests through ctest, which gives each one a home";
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  EXPECT_NE(fs::path(home), fs::path(user->pw_dir));
  EXPECT_EQ(fs::path(home).parent_path(), fs::path(VIZO_TEST_HOMES));

  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
    SCOPED_TRACE(name);
    const char* value = std::getenv(name);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(fs::is_directory(value));
    EXPECT_EQ(std::string(value).rfind(std::string(home) + "/", 0), 0u) << value;
  }
  struct stat runtime {};
  ASSERT_EQ(::stat(std::getenv("XDG_RUNTIME_DIR"), &runtime), 0);
  EXPECT_EQ(runtime.st_mode & 07777, 0700u);  // XDG requires the runtime folder to be private

  EXPECT_EQ(ConfigHome(), fs::path(std::getenv("XDG_CONFIG_HOME")));
  EXPECT_TRUE(fs::is_empty(ConfigHome()));  // fresh: nothing left by an earlier test
}

}  // namespace
}  // namespace vizo
