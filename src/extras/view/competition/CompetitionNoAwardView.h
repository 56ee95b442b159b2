#pragma once

#include <memory>

#include "extras/view/competition/CompetitionPopupView.h"

namespace lumi {

class CompetitionAwardSignal;
class CompetitionPendingReward;

// The notice of a competition game that paid the player nothing: any "CloseButton" claims the
// reward, takes it out of the inbox and closes. Shown by "ShowCompetitionNoAwardSignal"; a
// show while it is on screen is ignored.
class CompetitionNoAwardView : public CompetitionPopupView {
public:
    static constexpr const char* NAME = "CompetitionLoss";
    static constexpr const char* LAYOUT = "TournamentLoss_layout";
    static constexpr const char* CLASS_NAME = "CompetitionNoAwardView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple CompetitionNoAwardView. This is a singleton.";

    CompetitionNoAwardView();

    void inject(Injector& in) override;
    using CompetitionPopupView::onShow;
    void onShow(const std::shared_ptr<CompetitionPendingReward>& reward, std::function<void()> onComplete);

protected:
    void layoutComplete() override;
    void show(const Value& reward, std::function<void()> done) override;

private:
    void close() override;

    std::shared_ptr<CompetitionAwardSignal> signal_;
    std::shared_ptr<CompetitionPendingReward> reward_;
};

}  // namespace lumi
