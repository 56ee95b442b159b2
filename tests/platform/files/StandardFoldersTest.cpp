/*
 * Sets the XDG variables for the whole process, checks the folders derived from them, then puts
 * the old values back.
 */
#include "platform/files/StandardFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace lumi;

TEST(StandardFoldersTest, storage_and_secrets_live_apart_under_the_xdg_folders) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointers getenv returned.
    const std::string keepData = oldData ? oldData : "";
    const std::string keepConfig = oldConfig ? oldConfig : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    // A relative path is ignored here, so secrets falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
    EXPECT_EQ(StandardFolders::storage("lumivane"), std::filesystem::path("/data/lumivane"));
    EXPECT_EQ(StandardFolders::secrets("lumivane"), std::filesystem::path(std::getenv("HOME")) / ".config/lumivane");
    EXPECT_NE(StandardFolders::storage("lumivane"), StandardFolders::secrets("lumivane"));
    // An unset variable is unset again, not left as an empty string.
    if (oldData) setenv("XDG_DATA_HOME", keepData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}
