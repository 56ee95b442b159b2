/*
 * Switches the lobby between its two page lists and keeps the page indicator and arrows in step
 * with the list control. Paging and the player's choice on the indicator move the list, while
 * scrolling works the other way: a repeating check copies the list's page to the indicator. The
 * selecting_ flag keeps the second direction from triggering the first, and pagePoll_ keeps a
 * single check pending. Scrolling to a card searches only the shown list and suspends page
 * snapping for the length of the movement.
 */
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/mediator/lobby/LobbyMediator.h"
#include "lobby/view/lobby/ILobbyControls.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/clock/DelayedCall.h"
#include "platform/tween/Ease.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/PageIndicator.h"

// The lists: switching between them, paging, following the scroll and scrolling to a card.

namespace lumi {
namespace {

constexpr const char* kTournamentLobby = "SlotsTournament";

}  // namespace

// The pointer refers to the mediator's own field, so it stays usable while the mediator lives.
// Before the first showList the state is None and the result is null.
const std::vector<std::shared_ptr<LobbyPageData>>* LobbyMediator::listOf(Shown list) const {
    switch (list) {
        case Shown::Main:
            return &main_;
        case Shown::Tournaments:
            return &slotsTournaments_;
        case Shown::None:
            break;
    }
    return nullptr;
}

// Pass Main or Tournaments only: listOf gives null for None, and the pages are read below without
// a test. Asking for the list already shown does nothing, so its scroll position is kept.
void LobbyMediator::showList(Shown list) {
    auto view = lobby();
    if (!view || list == shown_) return;
    // The second variant has no tournament list: asking for it leaves the main list shown.
    if (list == Shown::Tournaments && view->isPMX()) return;
    // Kept because shown_ is overwritten next; it tells the end of the method whether a tournament
    // display has to be taken down. On the first call it is None, so nothing is hidden.
    const Shown before = shown_;
    view->pageChangedSignal()->dispatch();
    shown_ = list;
    const auto* pages = listOf(list);
    const auto& control = view->list();
    if (control) {
        std::vector<Value> items;
        for (const auto& page : *pages) items.emplace_back(std::shared_ptr<HostObject>(page));
        control->setDataProvider(std::make_shared<ui::ListCollection>(std::move(items)));
    }
    if (const auto& indicator = view->pageIndicator()) {
        indicator->setPageCount(static_cast<int>(pages->size()));
        // Goes through selectPage so that the reset is not taken for a player's choice. It has to
        // precede refreshArrows, which reads the indicator's index and count.
        selectPage(0);
        indicator->redraw();
    }
    refreshArrows();
    ILobbyControls& hud = view->controlsView();
    if (list == Shown::Main) {
        hud.hideBackButton();
        if (control) {
            const double start = view->isPMX() ? PMX_SCROLL_START_POSITION : SCROLL_START_POSITION;
            control->setMinHorizontalScrollPosition(start);
            control->setHorizontalScrollPosition(start);
        }
        hud.showMoreSlots();
    } else {
        if (control) {
            // The minimum is lowered first: with the main list's 370 still in force, position 0
            // would lie below the permitted range.
            control->setMinHorizontalScrollPosition(0);
            control->setHorizontalScrollPosition(0);
        }
        hud.showBackButton();
        hud.hideMoreSlots();
    }
    if (list == Shown::Tournaments) {
        hud.showTournament();
        view->showLobby(kTournamentLobby);
    } else if (before == Shown::Tournaments) {
        hud.hideTournament();
        view->hideLobby(kTournamentLobby);
    }
}

void LobbyMediator::previousPage() {
    auto view = lobby();
    if (view && view->list()) goToPage(view->list()->horizontalPageIndex() - 1);
}

void LobbyMediator::nextPage() {
    auto view = lobby();
    if (view && view->list()) goToPage(view->list()->horizontalPageIndex() + 1);
}

void LobbyMediator::goToPage(int page) {
    auto view = lobby();
    if (!view || !view->list()) return;
    view->list()->scrollToPageIndex(page, 0, 0);
    // Shows the page the list reports, not the one requested, so a request past either end is not
    // displayed as reached unless the list went there.
    selectPage(view->list()->horizontalPageIndex());
    refreshArrows();
}

void LobbyMediator::onIndicatorChange() {
    auto view = lobby();
    if (!view || !view->list() || !view->pageIndicator() || selecting_) return;
    view->list()->scrollToPageIndex(view->pageIndicator()->selectedIndex(), 0, 0);
    refreshArrows();
}

void LobbyMediator::onScroll() {
    // The kit raises "scroll" on every frame of a drag or a throw: while a check is pending,
    // this one needs no chain of its own.
    pollPage();
}

// Updates the indicator at once and then books itself again for as long as the list moves. When
// the list rests no further check is booked, and the next scroll event starts a new chain.
void LobbyMediator::pollPage() {
    auto view = lobby();
    if (!view || !view->list()) return;
    selectPage(view->list()->horizontalPageIndex());
    refreshArrows();
    if (!view->list()->isScrolling() || pagePoll_) return;
    const auto& scheduler = view->viewProcessManager();
    if (!scheduler) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    pagePoll_ = scheduler->delayCallNamed(
        [weak] {
            auto me = std::static_pointer_cast<LobbyMediator>(weak.lock());
            if (!me) return;
            // Cleared before the next check; otherwise pollPage would find a check still pending
            // and the chain would stop after one round.
            me->pagePoll_.reset();
            me->pollPage();
        },
        SCROLL_POLL_SECONDS, "pageCheck");
}

void LobbyMediator::selectPage(int page) {
    auto view = lobby();
    if (!view || !view->pageIndicator()) return;
    // The indicator following the list is no choice of the player's: its "change" must not
    // move the list back to a page while it scrolls.
    selecting_ = true;
    // The flag covers only a change event raised during this call, which onIndicatorChange then
    // ignores.
    view->pageIndicator()->setSelectedIndex(page);
    selecting_ = false;
}

void LobbyMediator::refreshArrows() {
    auto view = lobby();
    if (!view) return;
    const auto& indicator = view->pageIndicator();
    // A missing indicator counts as page 0 of 0, which hides both arrows. With three pages on the
    // web profile, page 0 shows only the right arrow, page 1 both and page 2 only the left.
    const int selected = indicator ? indicator->selectedIndex() : 0;
    const int count = indicator ? indicator->pageCount() : 0;
    const bool web = LobbyView::webProfile();
    if (view->leftButton()) view->leftButton()->setVisible(web && selected > 0);
    if (view->rightButton()) view->rightButton()->setVisible(web && selected < count - 1);
}

void LobbyMediator::scrollToCard(int32_t specId) {
    auto view = lobby();
    const auto* pages = listOf(shown_);
    if (!view || !view->list() || !pages) return;
    const double w = view->pageWidth();
    std::optional<double> target;
    // The first matching card ends the search, so a duplicate further on is ignored. Empty pages
    // and cards are skipped but still count in i and j, which keeps the positions right.
    for (std::size_t i = 0; i < pages->size() && !target; ++i) {
        const auto& page = (*pages)[i];
        if (!page) continue;
        const std::size_t n = page->specs.size();
        for (std::size_t j = 0; j < n; ++j) {
            const auto& card = page->specs[j];
            if (!card || card->specId != specId) continue;
            const double slot = w / static_cast<double>(n);
            // The card's centre less half a page, which puts the card in the middle of a page-wide
            // window. For width 1000, page 1 and card 2 of 4, a slot is 250 wide, the centre lies
            // at 1625 and the target is 1125.
            target = static_cast<double>(i) * w + static_cast<double>(j) * slot - w / 2 + slot / 2;
            break;
        }
    }
    if (!target) return;
    const auto list = view->list();
    view->playAnimation("EnableClickBlock");
    list->setThrowEase(Ease::linear());
    // The target usually lies between two page positions, where snapping would pull the list away
    // from the card.
    list->setSnapToPages(false);
    list->scrollToPosition(*target, 0, SCROLL_TO_CARD_SECONDS);
    const auto& scheduler = view->viewProcessManager();
    if (!scheduler) return;
    std::weak_ptr<LobbyView> weak = view;
    // Waits as long as the scroll takes, then restores snapping and easing and lifts the click
    // block. The view is held weakly because the lobby may be gone by then.
    scheduler->delayCall(
        [weak] {
            auto lobby = weak.lock();
            if (!lobby || !lobby->list()) return;
            lobby->list()->setSnapToPages(true);
            lobby->list()->resetThrowEase();
            lobby->playAnimation("DisableClickBlock");
        },
        SCROLL_TO_CARD_SECONDS);
}

}  // namespace lumi
