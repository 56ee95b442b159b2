#pragma once

#include <string>

namespace lumi {

// What the application says about itself.
struct ApplicationDescriptor {
    std::string id;             // the application's identifier
    std::string versionNumber;  // "1.12.33"
    std::string versionLabel;   // the version as the store shows it
    std::string description;    // "resetEncryptedStorage" clears the store at start
    std::string packageId;      // the installed package's id
};

}  // namespace lumi
