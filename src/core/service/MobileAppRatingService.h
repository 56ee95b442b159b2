#pragma once

#include "core/service/IAppRatingService.h"

namespace lumi {

// The device's rating prompt. Its rules come from the game settings of the static data, which
// the social features read; until they are wired the prompt is never due.
class MobileAppRatingService : public IAppRatingService {
public:
    void initialize() override {}
};

}  // namespace lumi
