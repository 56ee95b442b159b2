#pragma once

#include <cstdint>

namespace lumi {

// The prompt that asks the player to rate the application in its store, at chosen level-ups
// and big wins; the pop-up itself pays the rating award and opens the store page.
class IAppRatingService {
public:
    virtual ~IAppRatingService() = default;
    // Reads the prompt's rules from the game settings and the due date kept on the device;
    // nothing is asked before it.
    virtual void initialize() = 0;
    // May ask at a listed level (or an odd level beyond the list).
    virtual void onLevelUp(int32_t level) = 0;
    // A big-win frame has finished hiding; the player's big-win count decides, the amount is
    // not used.
    virtual void onBigWin(double amount) = 0;
    // Asks for first place, even at a tournament machine.
    virtual void onTournamentWin(int32_t place) = 0;
    virtual void onPurchase() = 0;
    // Nothing is asked before the same local time of day some days from now.
    virtual void remindLater() = 0;
    // The player is never asked again: recorded on the game server and in the player model.
    virtual void turnOff() = 0;
};

}  // namespace lumi
