#pragma once

namespace lumi {

// The prompt that asks the player to rate the application in its store.
class IAppRatingService {
public:
    virtual ~IAppRatingService() = default;
    // Reads the prompt's rules and its stored due date.
    virtual void initialize() = 0;
};

}  // namespace lumi
