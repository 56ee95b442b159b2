#pragma once

#include <memory>

#include "extras/view/competition/CompetitionPopupView.h"

namespace lumi {

class PopupSignal;
namespace ui {
class ScrollContainer;
}  // namespace ui

// The competition's help pages, a pop-up of the slot control bar shown by
// "ShowCompetitionInfoSignal": pages side by side in "ScrollContainer", turned by touch or by
// "LeftButton" and "RightButton" (wrapping round at either end), the page number in
// "PageNumber" of "TotalPages". A show while it is on screen ends at once.
class CompetitionInfoView : public CompetitionPopupView {
public:
    static constexpr const char* NAME = "CompetitionInfo";
    static constexpr const char* LAYOUT = "TournamentInfo_layout";
    static constexpr const char* CLASS_NAME = "CompetitionInfoView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple CompetitionInfoView. This is a singleton.";

    CompetitionInfoView();

    void inject(Injector& in) override;
    using CompetitionPopupView::onShow;
    void onShow(std::function<void()> onComplete);
    const std::shared_ptr<ui::ScrollContainer>& scrollContainer() const { return scroll_; }

protected:
    void layoutComplete() override;
    void show(const Value& reward, std::function<void()> done) override;

private:
    void turn(int by);
    void close() override;

    std::shared_ptr<PopupSignal> signal_;
    std::shared_ptr<ui::ScrollContainer> scroll_;
};

}  // namespace lumi
