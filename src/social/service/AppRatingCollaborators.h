#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace lumi {

class IEncryptedStorage;
class IGameSpecs;
class IPlayerService;
class PlayerModel;
class PopupQueue;
class PopupSignal;

// What the rating prompt's service works with. Any of them may be missing: a missing store
// keeps the due date in memory only, a missing queue or signal asks nobody.
struct AppRatingCollaborators {
    std::shared_ptr<IGameSpecs> specs;
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<IEncryptedStorage> storage;
    std::shared_ptr<IPlayerService> players;
    std::shared_ptr<PopupQueue> popups;
    // "RateAppSignal", answered by the pop-up inside the game screen's HUD bar.
    std::shared_ptr<PopupSignal> rateApp;
    // Whether the player sits at a tournament machine.
    std::function<bool()> inTournament;
    // Milliseconds since the Unix epoch.
    std::function<int64_t()> nowMs;
    // The same local time of day, the given number of calendar days later.
    std::function<int64_t(int64_t wallMs, int32_t days)> daysLater;
};

}  // namespace lumi
