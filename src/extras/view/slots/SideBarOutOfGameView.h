#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "extras/view/slots/SideBarSubView.h"

namespace lumi {

class BaseSignal;
class Column;
class DelayedCall;
class DisplayObject;
class GameList;
class GameSettings;
class GoToGameSignal;
class IGameSpecs;
class ISlotsTournamentsService;
struct ColumnData;

namespace ui {
class ImageLoader;
class LayoutGroup;
class List;
}  // namespace ui

// The carousel of the tournament side bar everywhere but on a tournament machine: one page
// per running tournament in which the player has a seat, each a small leaderboard, with the
// selected page's machine icon and countdown, a button back into the selected tournament, a
// button to the lobby's tournament section, and a text that tells whether tournaments are
// unlocked at the player's level. It starts by sliding in; the tab and the slide-out signal
// slide it out and in, and the in-game side bar hears when it has slid in.
//
// The player's tournaments come from the tournament listing, asked again when the list is
// older than a minute; pages of tournaments that have ended go at the next tick.
class SideBarOutOfGameView : public SideBarSubView {
public:
    static constexpr std::string_view ON_SHOW_OUT_OF_GAME = "OnShowOutOfGame";
    static constexpr std::string_view ON_HIDE_OUT_OF_GAME = "OnHideOutOfGame";
    static constexpr std::string_view SCROLL_POLL_NAME = "SideBarOutOfGameView.scroll";
    static constexpr std::string_view LOCKED_TEXT = "UNLOCK TOURNAMENTS TO WIN BIG PRIZES!";
    static constexpr std::string_view UNLOCKED_TEXT = "JOIN TOURNAMENTS TO WIN BIG PRIZES!";
    static constexpr double SCROLL_POLL_SECONDS = 0.0333;
    static constexpr double MAX_LIST_AGE_MS = 60'000;
    static constexpr double DECELERATION_RATE = 0.99;
    static constexpr int32_t DEFAULT_LOCKED_LEVEL = 5;

    using SideBarSubView::SideBarSubView;
    ~SideBarOutOfGameView() override;

    void inject(Injector& in) override;
    void onSetup() override;
    void onTick() override;
    void onTabButton() override;

    void onGoToGame();
    void onGoToTournaments();
    void onLevelChanged(int32_t level);
    void onListScroll();
    // Asks for the player's tournaments when forced or when the list is missing or old, else
    // builds the pages of a new list or prunes those that have ended.
    void updateTournamentsView();
    // The lobby's pop-up of results looks for them, when it lives and is hidden.
    void notifyMyTournaments();

    // A page of the carousel, built from the frame's bundle; none when it cannot be built.
    std::shared_ptr<Column> makeColumn();

    const std::shared_ptr<GameList>& currentTournaments() const { return currentTournaments_; }
    void setCurrentTournaments(std::shared_ptr<GameList> list) { currentTournaments_ = std::move(list); }
    const std::shared_ptr<ui::List>& list() const { return list_; }
    // The page at the list's page index, or none.
    std::shared_ptr<ColumnData> selectedPage() const;
    int pageCount() const;
    bool out() const { return out_; }

protected:
    double getEndMs() const override;

private:
    void buildList();
    // The tick's work without the next tick: the refresh, the icon and the countdown.
    void tickWork();
    int32_t lockedLevel() const;

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ISlotsTournamentsService> tournaments_;
    std::shared_ptr<GoToGameSignal> goToGame_;
    std::shared_ptr<BaseSignal> goToTournaments_;
    std::shared_ptr<BaseSignal> slideIn_;
    std::shared_ptr<GameSettings> settings_;
    std::vector<std::shared_ptr<SlotMachineSpec>> slotSpecs_;
    std::shared_ptr<GameList> currentTournaments_;

    std::shared_ptr<ui::Label> infoLabel_;
    std::shared_ptr<DisplayObject> noTourneys_;
    std::shared_ptr<DisplayObject> yesTourneys_;
    std::shared_ptr<ui::Button> goToTournamentsButton_;
    std::shared_ptr<ui::Button> goToGameButton_;
    std::shared_ptr<ui::ImageLoader> gameIcon_;
    std::shared_ptr<ui::LayoutGroup> listHolder_;
    std::shared_ptr<ui::List> list_;
    std::shared_ptr<DelayedCall> scrollPoll_;

    int lastPageIndex_ = -1;
    bool forceUpdate_ = false;
    bool out_ = true;
};

}  // namespace lumi
