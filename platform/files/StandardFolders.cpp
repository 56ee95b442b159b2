/*
 * Builds paths from environment variables and from the process's own link under /proc; it makes no
 * folder and does not check that one exists.
 */
#include "platform/files/StandardFolders.h"

#include <cstdlib>
#include <system_error>

namespace lumi {
namespace {

std::filesystem::path base(const char* variable, const char* fallback) {
    // An unset, empty or relative value falls through to HOME, and an unset or empty HOME to /tmp.
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : "/tmp") / fallback;
}

}  // namespace

std::filesystem::path StandardFolders::storage(const std::string& applicationId) {
    return base("XDG_DATA_HOME", ".local/share") / applicationId;
}

std::filesystem::path StandardFolders::secrets(const std::string& applicationId) {
    return base("XDG_CONFIG_HOME", ".config") / applicationId;
}

std::filesystem::path StandardFolders::executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the working directory is used.
    return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace lumi
