#pragma once

#include "core/service/IV4VCService.h"

namespace lumi {

// The device's video-for-currency service: it reports itself available but never has a video
// to show.
class AppLovinV4VCService : public IV4VCService {
public:
    bool isAvailable() const override { return true; }
    bool hasVideo() const override { return false; }
};

}  // namespace lumi
