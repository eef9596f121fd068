/*
 * Checks the folders derived from the environment by pointing HOME and the XDG variables at
 * temporary folders before each call. The variables belong to the whole process, so a test unsets
 * the XDG variable it changed before it ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/AppPaths.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

TEST(AppPaths, FollowXdgVariables) {
  test::TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ViewerSettingsPath(), home.path() / ".config/vizoviewer/vizoviewer.ini");
  EXPECT_EQ(CaptureFolder(), home.path() / "Pictures/VizoViewer");

  setenv("XDG_CONFIG_HOME", (home.path() / "cfg").c_str(), 1);
  EXPECT_EQ(RegistryFilePath(), home.path() / "cfg/Orvanta/registry.ini");
  // The file's $HOME must be expanded with the HOME set above, and the pictures folder it names
  // replaces the default "Pictures".
  home.WriteFile("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(CaptureFolder(), home.path() / "Bilder/VizoViewer");

  setenv("XDG_CONFIG_HOME", "relative/path", 1);  // ignored, as XDG requires
  EXPECT_EQ(ConfigHome(), home.path() / ".config");
  unsetenv("XDG_CONFIG_HOME");
}

TEST(AppPaths, PrivateTempFolderIsOwnerOnly) {
  test::TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const auto folder = PrivateTempFolder();
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(*folder, runtime.path() / "vizoviewer");
  struct stat info {};
  ASSERT_EQ(::stat(folder->c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A folder opened up by someone is closed again.
  ::chmod(folder->c_str(), 0777);
  // The folder exists by now, so this call takes the reuse path and must reset the mode.
  ASSERT_TRUE(PrivateTempFolder().has_value());
  ::stat(folder->c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace vizo
