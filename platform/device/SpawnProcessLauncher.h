#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/device/IProcessLauncher.h"

namespace lumi {

// posix_spawnp: the program is found on PATH and given argv exactly, so no text of an
// address is ever read by a shell. Finished children are reaped without waiting.
class SpawnProcessLauncher : public IProcessLauncher {
public:
    ~SpawnProcessLauncher() override;
    bool launch(const std::vector<std::string>& argv) override;

private:
    void reapFinished();
    std::vector<pid_t> children_;
};

}  // namespace lumi
