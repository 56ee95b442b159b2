#pragma once

#include <string>
#include <vector>

#include "server/service/BasePlayerService.h"

namespace lumi {

// Uploads the console log for support ("capture/console") and keeps the id the server gave
// the capture. Nothing in the game calls it.
class CaptureConsoleService : public BasePlayerService {
public:
    static constexpr const char* CONSOLE_REQUEST = "capture/console";

    using BasePlayerService::BasePlayerService;

    // Posts the lines, each followed by a line feed, as the field consoleLog.
    void uploadConsole(const std::vector<std::string>& consoleLog);
    // The last answer's captureId; empty before.
    const std::string& consoleId() const { return consoleId_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    std::string consoleId_;
};

}  // namespace lumi
