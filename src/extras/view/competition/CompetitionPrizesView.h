#pragma once

#include <cstdint>
#include <memory>

#include "extras/view/competition/CompetitionPopupView.h"

namespace lumi {

class CompetitionSpec;
class IGameSpecs;
class IOdometer;
class PopupSignal;

// The prize table of the competition in force, a pop-up of the slot control bar shown by
// "ShowCompetitionPrizesSignal": what places 1, 2, 3 and each further prize place win of the
// current pool, and the range of those further places. While on screen it follows the
// summary every second; during the countdown it is drawn once, as entrants still come and go.
class CompetitionPrizesView : public CompetitionPopupView {
public:
    static constexpr const char* NAME = "CompetitionPrizes";
    static constexpr const char* LAYOUT = "TournamentPrizes_layout";
    static constexpr const char* CLASS_NAME = "CompetitionPrizesView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple CompetitionPrizesView. This is a singleton.";
    static constexpr double COUNT_SECONDS = 0.5;
    static constexpr double TICK_SECONDS = 1;

    CompetitionPrizesView();

    void inject(Injector& in) override;
    using CompetitionPopupView::onShow;
    void onShow(std::function<void()> onComplete);
    void onTick();
    void resetPrizePool();
    void syncPrizePool(double prizePool, int32_t numberOfPlayers);

    const std::shared_ptr<CompetitionSpec>& competitionSpec() const { return spec_; }

protected:
    void layoutComplete() override;
    void show(const Value& reward, std::function<void()> done) override;

private:
    void close() override;

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<PopupSignal> signal_;
    std::shared_ptr<CompetitionSpec> spec_;
    std::shared_ptr<IOdometer> first_, second_, third_, nth_;
    bool firstDraw_ = true;
};

}  // namespace lumi
