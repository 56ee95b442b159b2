#pragma once

namespace lumi {

// Whether the player is in the first-time user experience, for code below the player model.
class IFirstTimeUser {
public:
    virtual ~IFirstTimeUser() = default;
    virtual bool isFirstTimeUser() const = 0;
};

}  // namespace lumi
