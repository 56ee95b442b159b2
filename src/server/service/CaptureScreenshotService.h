#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/service/BasePlayerService.h"

namespace lumi {

// Uploads a screenshot for support ("capture/screenshot": the PNG bytes as the raw body) and
// keeps the id the server gave the capture. Nothing in the game calls it.
class CaptureScreenshotService : public BasePlayerService {
public:
    static constexpr const char* SCREENSHOT_REQUEST = "capture/screenshot";

    using BasePlayerService::BasePlayerService;

    void uploadScreenshot(std::vector<uint8_t> pngBytes);
    // The last answer's captureId; empty before.
    const std::string& screenshotId() const { return screenshotId_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    std::string screenshotId_;
};

}  // namespace lumi
