/*
 * Starts programs and remembers their process ids, so that each launch, and the destructor, can
 * reap those that have finished.
 */
#include "platform/device/SpawnProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace lumi {

SpawnProcessLauncher::~SpawnProcessLauncher() { reapFinished(); }

void SpawnProcessLauncher::reapFinished() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) {
                                       int status = 0;
                                       // With WNOHANG, 0 means the child still runs and its id is
                                       // kept; a reaped child or an error drops it.
                                       return ::waitpid(pid, &status, WNOHANG) != 0;
                                   }),
                    children_.end());
}

bool SpawnProcessLauncher::launch(const std::vector<std::string>& argv) {
    reapFinished();
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp needs a null pointer at the end of the list.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

}  // namespace lumi
