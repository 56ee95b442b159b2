#pragma once

#include <string>
#include <vector>

namespace lumi {

// Starts a program with its arguments as they are, never through a shell.
class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    // False when the program could not be started.
    virtual bool launch(const std::vector<std::string>& argv) = 0;
};

}  // namespace lumi
