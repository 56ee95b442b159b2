#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/process/Process.h"

namespace lumi {

class BaseSignal;
class IClock;
class IGameSpecs;
class IStatsController;
class ProgressTrackerModel;
class VTGSlotsPlayerModel;
class ViewLayerManager;

// Opens the lobby on "game", at a section when one is given, unless a lobby ("Lobby") is
// there already, in which case nothing happens and the section is not applied. Otherwise it
// records ("Load", "funnel", "show_lobby") with the milliseconds since launch, resets the
// loading progress and shows the loading screen; a first-time player who has not seen the
// lobby is recorded in the first-time funnel and gets the first free chips 30 s later. It
// completes on the frame it is ready.
class ShowLobbyView : public Process {
public:
    static constexpr const char* FRONT = "FRONT";
    static constexpr const char* TOURNAMENTS = "TOURNAMENTS";
    static constexpr const char* MORE_GAMES = "MORE_GAMES";
    static constexpr const char* BLACKJACK = "BLACKJACK";
    static constexpr const char* VIDEO_POKER = "VIDEO_POKER";
    static constexpr const char* SIT_FAILED = "SIT_FAILED";
    static constexpr double FIRST_FREE_CHIPS_DELAY_MS = 30'000;

    explicit ShowLobbyView(std::optional<std::string> section = std::nullopt, int32_t specId = -1)
        : section_(std::move(section)), specId_(specId) {}
    void inject(Injector& injector) override;

    const std::optional<std::string>& section() const { return section_; }
    int32_t specId() const { return specId_; }

protected:
    void onReady() override;

private:
    void startFirstFreeChips();

    std::optional<std::string> section_;
    int32_t specId_;
    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<BaseSignal> showLoading_;
    std::shared_ptr<IClock> clock_;
};

}  // namespace lumi
