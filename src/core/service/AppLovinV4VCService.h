#pragma once

#include "core/service/IV4VCService.h"

namespace lumi {

// The device's video-for-currency service: it reports itself available but never has a video
// to show, so a display never calls back.
class AppLovinV4VCService : public IV4VCService {
public:
    void displayVideo(const std::string&, std::function<void()>) override {}
    bool isVideoAvailable(const std::string&) const override { return false; }
    bool isGrantApproved() const override { return false; }
    bool serviceAvailable() const override { return true; }
};

}  // namespace lumi
