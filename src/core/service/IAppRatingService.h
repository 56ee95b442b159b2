#pragma once

namespace lumi {

// The prompt that asks the player to rate the application in its store.
class IAppRatingService {
public:
    virtual ~IAppRatingService() = default;
    // Reads the prompt's rules and its stored due date.
    virtual void initialize() = 0;
    // A big-win frame has finished hiding; the amount is not used.
    virtual void onBigWin(double /*amount*/) {}
};

}  // namespace lumi
