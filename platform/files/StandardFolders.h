#pragma once

#include <filesystem>
#include <string>

namespace lumi {

// Where the application keeps its files on a Linux desktop, after the XDG base-directory
// rules: the storage folder under $XDG_DATA_HOME (~/.local/share) and the folder of secrets
// (the store's key, the device id) under $XDG_CONFIG_HOME (~/.config), each in a folder named
// after the application id. The two are apart so that the store's data and its key never sit
// in one place. Relative values of the variables are ignored, as the rules ask.
struct StandardFolders {
    static std::filesystem::path storage(const std::string& applicationId);
    static std::filesystem::path secrets(const std::string& applicationId);
    // The folder of the running executable, under which its shipped content lies.
    static std::filesystem::path executableFolder();
};

}  // namespace lumi
