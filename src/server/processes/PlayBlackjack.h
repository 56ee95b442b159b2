#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/processes/PlayGame.h"

namespace lumi {

class IClock;
class IGameScreenSpecs;
class IStatsController;
class ITableModel;
class ITableService;

// Sits the player at a blackjack table of a theme and opens the table's screen
// ("BlackjackTableView", with its spec id and the bundle "Blackjack" + the spec's theme among
// its bundle dependencies). Once laid out it records ("Table", "load", <theme>, "elapsed") with
// the milliseconds since the step began, fades the music out and hides the loading screen.
class PlayBlackjack : public PlayGame {
public:
    static constexpr const char* VIEW_CLASS = "BlackjackTableView";

    explicit PlayBlackjack(std::string theme) : theme_(std::move(theme)) {}
    const std::string& theme() const { return theme_; }
    void inject(Injector& injector) override;

    // The statistic's label: the theme in lower case with its first blank replaced by "_".
    static std::string loadLabel(const std::string& theme);

protected:
    void play() override;

private:
    void seated(const std::vector<Value>& args);
    void laidOut();

    std::string theme_;
    int64_t startMs_ = 0;
    std::shared_ptr<IGameScreenSpecs> specs_;
    std::shared_ptr<ITableService> tables_;
    std::shared_ptr<ITableModel> table_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IClock> clock_;
};

}  // namespace lumi
