#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsSideBarView.h"

namespace lumi {

class BaseSignal;
class IGameSpecs;
class Injector;
class SideBarSubView;
class SlotMachineSpec;

namespace ui {
class Button;
class Label;
class ToggleButton;
}  // namespace ui

// The tournament side bar: a panel at the screen's edge, hosted by a HUD bar. On a tournament
// machine it carries the tournament's live leaderboard, elsewhere a carousel of the player's
// tournaments, and in the second product variant the competition board. It picks that content
// once, from its spec, and drives it: the tab and the slide-out signal, the prize toggle and
// the one-second tick.
//
// One frame lives at a time (instance()); a second one while it lives is refused.
class SlotsSideBarView : public BaseLayoutView, public ISlotsSideBarView {
public:
    static constexpr std::string_view SINGLETON_ERROR = "Creating multiple SlotsSideBarView. This is a singleton.";
    static constexpr std::string_view TOURNAMENT_NAME = "TournamentSlideOut";
    static constexpr std::string_view COMPETITION_NAME = "CompetitionSlideOut";
    static constexpr std::string_view IN_GAME_LAYOUT = "SlideMenu_In_layout";
    static constexpr std::string_view OUT_OF_GAME_LAYOUT = "SlideMenu_Out_layout";
    static constexpr std::string_view CARDS_BUNDLE = "TournamentCards";
    static constexpr std::string_view SLIDE_OUT_SIGNAL = "TournamentSideBarSlideOutSignal";
    static constexpr std::string_view ON_SHOW_FTUE = "OnShowFtue";
    static constexpr std::string_view ON_HIDE_FTUE = "OnHideFtue";
    static constexpr int32_t NO_SPEC = -1;

    // What the frame carries.
    enum class ContentKind { Competition, InGame, OutOfGame };

    // Throws lumi::Error (the live frame untouched) while another frame lives.
    explicit SlotsSideBarView(int32_t specId = NO_SPEC);
    ~SlotsSideBarView() override;

    static SlotsSideBarView* instance() { return live_; }

    void inject(Injector& in) override;
    void postConstruct() override;

    void setSlotsControls(SlotsTemplateControlsView* controls) override { slotsControls_ = controls; }
    SlotsTemplateControlsView* slotsControls() const { return slotsControls_; }
    void showNonFtueContent() override { playFtue(ON_SHOW_FTUE); }
    void hideNonFtueContent() override { playFtue(ON_HIDE_FTUE); }

    int32_t specId() const { return specId_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    bool isInTournament() const;
    bool isPMX() const { return isPMX_; }
    ContentKind contentKind() const { return kind_; }
    // None for a kind without a content.
    const std::shared_ptr<SideBarSubView>& content() const { return content_; }

    const std::shared_ptr<ui::Button>& tabButton() const { return tabButton_; }
    const std::shared_ptr<ui::ToggleButton>& prizeToggle() const { return prizeToggle_; }
    const std::shared_ptr<ui::ToggleButton>& prizeToggleGraphic() const { return prizeToggleGraphic_; }
    const std::shared_ptr<ui::Label>& timerLabel() const { return timerLabel_; }

protected:
    // The content of the kind, made once at post-construction: the leaderboard, the carousel,
    // or in the second variant the competition board.
    virtual std::shared_ptr<SideBarSubView> makeContent(ContentKind kind);

    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;
    void onDispose() override;

private:
    static SlotsSideBarView* live_;

    void playFtue(std::string_view name);
    void mirrorToggle();

    int32_t specId_;
    bool postConstructed_ = false;
    bool isPMX_ = false;
    ContentKind kind_ = ContentKind::OutOfGame;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<BaseSignal> slideOut_;
    std::weak_ptr<Injector> injector_;
    SlotsTemplateControlsView* slotsControls_ = nullptr;
    std::shared_ptr<SideBarSubView> content_;
    std::shared_ptr<ui::Button> tabButton_;
    std::shared_ptr<ui::ToggleButton> prizeToggle_;
    std::shared_ptr<ui::ToggleButton> prizeToggleGraphic_;
    std::shared_ptr<ui::Label> timerLabel_;
};

}  // namespace lumi
