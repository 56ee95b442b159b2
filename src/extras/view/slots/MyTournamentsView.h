#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "lobby/view/lobby/IMyTournamentsView.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class DelayedEventsModel;
class IGameSpecs;
class IPlayerService;
class IViralService;
class MyTournamentsRow;
class PendingReward;
class PopupQueue;
class SlotMachineSpec;
class VTGSlotsPlayerModel;

namespace ui {
class Button;
class List;
}  // namespace ui

// The lobby's pop-up of tournament results: every tournament reward waiting in the player's
// inbox, each with its machine's icon, its place and its chips, and one Collect button that
// claims them all at once and flies the chips to the lobby's chip counter. It shows only
// through the pop-up queue ("ShowTournaments"), after a refresh found a tournament reward.
//
// One pop-up lives at a time (instance()); a second one while it lives is refused. Answers
// that arrive after it is gone (the player events, the claim, the chips' landing) still do
// their work on the models, and nothing on the pop-up.
class MyTournamentsView : public BaseLayoutView, public IMyTournamentsView {
public:
    static constexpr std::string_view NAME = "TournamentMyTournaments";
    static constexpr std::string_view LAYOUT = "MyTournaments_layout";
    static constexpr std::string_view CARDS_BUNDLE = "TournamentCards";
    static constexpr std::string_view SINGLETON_ERROR = "Creating multiple MyTournamentsView. This is a singleton.";
    static constexpr std::string_view POPUP_NAME = "ShowTournaments";
    static constexpr std::string_view ON_SHOW = "OnShow";
    static constexpr std::string_view ON_HIDE = "OnHide";
    static constexpr std::string_view ROW_LAYOUT = "Row_layout";
    static constexpr double DECELERATION_RATE = 0.99;

    using Done = std::function<void()>;
    using Rewards = std::vector<std::shared_ptr<PendingReward>>;

    // Throws lumi::Error (the live pop-up untouched) while another pop-up lives.
    MyTournamentsView();
    ~MyTournamentsView() override;

    static MyTournamentsView* instance() { return live_; }

    void inject(Injector& in) override;

    // With sync: the player events are asked for first (one request while one is pending),
    // then the refresh goes on without sync. Without: only while hidden, the lobby's waiting
    // player events are released, and "ShowTournaments" is queued when the inbox holds a
    // tournament reward.
    void onRefresh(bool sync = false) override;
    // The pop-up queue's show: takes in the inbox's tournament rewards and shows them.
    void onShow(Done onComplete);
    // Claims every reward taken in, once per showing, then closes.
    void collect();

    const std::vector<std::shared_ptr<SlotMachineSpec>>& slotSpecs() const { return slotSpecs_; }
    const std::shared_ptr<ui::Button>& collectButton() const { return collectButton_; }
    const std::shared_ptr<ui::List>& list() const { return list_; }
    const Rewards& claimList() const { return claim_; }
    bool refreshPending() const { return refreshPending_; }

    // A row built from the pop-up's "Row_layout" and "Animation"; none (reported) when the
    // bundle has no row layout or it cannot be built.
    std::shared_ptr<MyTournamentsRow> makeRow();

protected:
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;
    void onDispose() override;

private:
    static MyTournamentsView* live_;

    std::weak_ptr<MyTournamentsView> weakSelf();
    void buildList();
    // What follows the claim's answer on the pop-up.
    void closeAfterClaim();
    void closed();

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<IPlayerService> playerService_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<BaseSignal> hideSpinner_;

    std::vector<std::shared_ptr<SlotMachineSpec>> slotSpecs_;
    Rewards claim_;
    std::shared_ptr<ui::Button> collectButton_;
    std::shared_ptr<ui::List> list_;
    Done onComplete_;
    bool refreshPending_ = false;
    bool collected_ = false;
    bool disposed_ = false;
};

}  // namespace lumi
