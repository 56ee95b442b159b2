/*
 * Builds a paged list of running tournaments and keeps it current from the tick, the tournament
 * service's answer and the list's scroll events. Setup reads the settings and machine specs before
 * the list is asked for, because pages pair each tournament with its spec and the level text needs
 * the locked level. updateTournamentsView decides between asking, rebuilding and pruning; the
 * selected page then drives the icon, the countdown and the button into the game. Callbacks hold
 * the view weakly and do nothing once it is gone.
 */
#include "extras/view/slots/SideBarOutOfGameView.h"

#include <string>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "extras/util/UIUtil.h"
#include "extras/view/slots/Column.h"
#include "extras/view/slots/ColumnData.h"
#include "extras/view/slots/ColumnRenderer.h"
#include "extras/view/slots/MyTournamentsView.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ScrollBar.h"
#include "screen/util/ListenerManager.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/GameList.h"
#include "slots/dataModel/SlotGameSummary.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

SideBarOutOfGameView::~SideBarOutOfGameView() = default;

void SideBarOutOfGameView::inject(Injector& in) {
    SideBarSubView::inject(in);
    in.fill(specs_);
    in.fill(tournaments_);
    in.fill(goToGame_, "GoToGameSignal");
    in.fill(goToTournaments_, "GoToTournamentsSignal");
    in.fill(slideIn_, "TournamentSideBarSlideInSignal");
}

int32_t SideBarOutOfGameView::lockedLevel() const {
    // DEFAULT_LOCKED_LEVEL applies when there are no specs or they hold no game settings.
    return settings_ ? settings_->tournamentLockedLevel : DEFAULT_LOCKED_LEVEL;
}

void SideBarOutOfGameView::onSetup() {
    SlotsSideBarView& bar = frame();
    slotSpecs_.clear();
    if (specs_) {
        settings_ = specs_->getSpecAs<GameSettings>("GameSettings", 1);
        if (const auto startup = specs_->startupData().asHost<StartupData>()) {
            for (const auto& spec : startup->slotSpecs) {
                // Entries of another spec type fail the cast and are left out, so slotSpecs_ holds
                // no null.
                if (auto machine = std::dynamic_pointer_cast<SlotMachineSpec>(spec)) slotSpecs_.push_back(std::move(machine));
            }
        }
    }
    infoLabel_ = bar.getLabel("InfoLabel", true);
    noTourneys_ = bar.getControl("NoTourneys", true);
    yesTourneys_ = bar.getControl("YesTourneys", true);
    goToTournamentsButton_ = bar.getButton("GoToTournamentsButton", true);
    goToGameButton_ = bar.getButton("GoToGameButton", true);
    gameIcon_ = bar.getControlAs<ui::ImageLoader>("GameIcon");
    listHolder_ = bar.getLayoutGroup("List", true);

    const std::weak_ptr<SideBarSubView> weakBase = weak_from_this();
    // Each listener locks the view only for the length of its call, so a button or signal that
    // outlives the view does not keep it alive.
    auto self = [weakBase] { return std::static_pointer_cast<SideBarOutOfGameView>(weakBase.lock()); };
    ListenerManager& listeners = listenerManager();
    if (goToGameButton_) {
        listeners.addEventListener<Event>(*goToGameButton_, ui::Button::TRIGGERED, [self](Event&) {
            if (auto me = self()) me->onGoToGame();
        });
    }
    if (goToTournamentsButton_) {
        listeners.addEventListener<Event>(*goToTournamentsButton_, ui::Button::TRIGGERED, [self](Event&) {
            if (auto me = self()) me->onGoToTournaments();
        });
    }
    if (player_) {
        listeners.addSignalListener(player_->onLevelChanged(), [self](const ValueList& values) {
            auto me = self();
            if (!me) return;
            // The signal's first value is the new level; when it is absent or not a number, the
            // player model's current level is used instead.
            const auto level = values.empty() ? std::nullopt : values[0].asNumber();
            me->onLevelChanged(level ? static_cast<int32_t>(*level) : (me->player_ ? me->player_->level() : 0));
        });
    }
    buildList();
    // Forces a request on the first update, even when the service already holds a list young
    // enough to use.
    forceUpdate_ = true;
    updateTournamentsView();
    // out_ starts as true, so this call plays OnHideOutOfGame and leaves the bar slid in.
    onTabButton();
    onLevelChanged(player_ ? player_->level() : 0);
}

void SideBarOutOfGameView::buildList() {
    // Without a holder list_ stays null, which pageCount and selectedPage treat as having no
    // pages.
    if (!listHolder_) return;
    list_ = std::make_shared<ui::List>();
    list_->setSize(listHolder_->width(), listHolder_->height());
    list_->setClipContent(true);
    list_->setSnapToPages(true);
    // The page is as wide as the holder, and each renderer below gets the same size, so one
    // tournament fills one page.
    list_->setPageWidth(listHolder_->width());
    list_->setIsSelectable(false);
    list_->setDecelerationRate(DECELERATION_RATE);
    list_->setVerticalScrollPolicy(ui::ScrollPolicy::Off);
    list_->setHorizontalScrollPolicy(ui::ScrollPolicy::On);
    list_->setScrollBarDisplayMode(ui::ScrollBarDisplayMode::Fixed);
    list_->setInteractionMode(ui::ScrollInteractionMode::TouchAndScrollBars);
    list_->setHasElasticEdges(false);
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->setGap(0);
    layout->setPadding(0);
    list_->setLayout(layout);
    // The list sits inside the frame, so its factory refers to the frame weakly instead of holding
    // on to its own container.
    const std::weak_ptr<DisplayObject> weakFrame = frame().sharedFromThis();
    list_->setHorizontalScrollBarFactory([weakFrame]() -> std::shared_ptr<ui::ScrollBar> {
        auto bar = std::static_pointer_cast<SlotsSideBarView>(weakFrame.lock());
        return bar ? UIUtil::createHorizontalTournamentScrollBar(*bar) : nullptr;
    });
    const std::weak_ptr<SideBarOutOfGameView> weak =
        std::static_pointer_cast<SideBarOutOfGameView>(weak_from_this().lock());
    // The size is copied into the factory, so renderers made later need neither the view nor the
    // holder to be alive.
    const double width = listHolder_->width();
    const double height = listHolder_->height();
    list_->setItemRendererFactory([weak, width, height] {
        auto renderer = std::make_shared<ColumnRenderer>(weak);
        renderer->setSize(width, height);
        return renderer;
    });
    listenerManager().addEventListener<Event>(*list_, ui::Scroller::SCROLL, [weak](Event&) {
        if (auto me = weak.lock()) me->onListScroll();
    });
    listHolder_->addChild(list_);
}

std::shared_ptr<Column> SideBarOutOfGameView::makeColumn() {
    const std::weak_ptr<SideBarOutOfGameView> weak =
        std::static_pointer_cast<SideBarOutOfGameView>(weak_from_this().lock());
    auto column = std::make_shared<Column>(frame(), weak);
    if (!column->build()) {
        // A column that could not be built is disposed here, so the caller gets either a finished
        // column or null and has nothing to clean up.
        column->dispose();
        return nullptr;
    }
    return column;
}

int SideBarOutOfGameView::pageCount() const {
    return list_ && list_->dataProvider() ? list_->dataProvider()->length() : 0;
}

std::shared_ptr<ColumnData> SideBarOutOfGameView::selectedPage() const {
    if (!list_) return nullptr;
    const auto item = list_->itemAtPageIndex();
    return item ? item->asHost<ColumnData>() : nullptr;
}

void SideBarOutOfGameView::updateTournamentsView() {
    const std::shared_ptr<GameList> taken = tournaments_ ? tournaments_->currentTournaments() : nullptr;
    const double now = nowMs();
    // Despite its name, age is compared as a point in time: with now at 100,000 the limit is
    // 40,000, so a list stamped 39,999 is asked for again and one stamped 40,000 is kept.
    const double tooOld = now - MAX_LIST_AGE_MS;
    if (forceUpdate_ || !taken || taken->age.ms < tooOld) {
        // Cleared before asking, because the success callback runs this method again; with the
        // flag still set, each answer would lead to another request.
        forceUpdate_ = false;
        if (tournaments_) {
            const std::weak_ptr<SideBarSubView> weak = weak_from_this();
            tournaments_->getCurrentTournaments(
                [weak](const std::vector<Value>&) {
                    if (auto me = std::static_pointer_cast<SideBarOutOfGameView>(weak.lock())) me->updateTournamentsView();
                },
                [](const std::vector<Value>&) {});
        }
    } else if (taken != currentTournaments_) {
        std::vector<Value> pages;
        for (const auto& summary : taken->games) {
            // An end time equal to now already counts as ended, here and in the pruning below, so
            // a page is not built only to be removed at the same instant.
            if (!summary || !summary->tournamentEnd || summary->tournamentEnd->ms <= now) continue;
            for (const auto& spec : slotSpecs_) {
                // A tournament whose machine is not among slotSpecs_ gets no page; the first match
                // ends the search, so each summary gives one page at most.
                if (spec && spec->id() == summary->gameSpecId) {
                    pages.emplace_back(std::make_shared<ColumnData>(spec, summary));
                    break;
                }
            }
        }
        if (list_) list_->setDataProvider(std::make_shared<ui::ListCollection>(std::move(pages)));
    } else if (pageCount() > 0) {
        // A page count above zero implies that both the list and its collection exist, so neither
        // is checked again.
        const auto& collection = list_->dataProvider();
        bool removed = false;
        // Runs backwards so that a removal shifts only pages already checked: of pages 0, 1 and 2,
        // removing 1 moves page 2 down to 1, and the loop goes on with 0.
        for (int i = collection->length() - 1; i >= 0; --i) {
            const auto item = collection->getItemAt(i);
            const auto page = item ? item->asHost<ColumnData>() : nullptr;
            const bool ended = !page || !page->summary || !page->summary->tournamentEnd ||
                               page->summary->tournamentEnd->ms <= now;
            if (!ended) continue;
            collection->removeItemAt(i);
            removed = true;
        }
        if (removed) notifyMyTournaments();
    }
    // Reached from all three branches, so the two panels match the pages held now, even while a
    // request is under way.
    const bool any = pageCount() > 0;
    if (noTourneys_) noTourneys_->setVisible(!any);
    if (yesTourneys_) yesTourneys_->setVisible(any);
    currentTournaments_ = taken;
}

void SideBarOutOfGameView::notifyMyTournaments() {
    MyTournamentsView* popup = MyTournamentsView::instance();
    if (popup && !popup->visible()) popup->onRefresh(true);
}

void SideBarOutOfGameView::tickWork() {
    // While a request is pending the update is skipped, so a slow answer does not pile up a new
    // request on each tick.
    if (tournaments_ && !tournaments_->alreadyAsking()) updateTournamentsView();
    const auto page = selectedPage();
    if (gameIcon_) {
        if (page && page->spec) gameIcon_->setSource(getTexture("TC_" + page->spec->theme()));
        // With no selected page the icon is hidden, as its source would still be that of the last
        // machine.
        gameIcon_->setVisible(page && page->spec);
    }
}

void SideBarOutOfGameView::onTick() {
    // Goes before the base tick so that the timer reads the page selected after ended ones were
    // pruned.
    tickWork();
    SideBarSubView::onTick();
}

double SideBarOutOfGameView::getEndMs() const {
    // The base class's countdown calls this override, so the timer follows the selected page and
    // falls back to the base rule when there is none.
    const auto page = selectedPage();
    if (page && page->summary && page->summary->tournamentEnd) return page->summary->tournamentEnd->ms;
    return SideBarSubView::getEndMs();
}

void SideBarOutOfGameView::onListScroll() {
    if (!list_) return;
    const int index = list_->horizontalPageIndex();
    if (index != lastPageIndex_) {
        // Calls tickWork and the timer directly, since onTick would also schedule a further tick
        // for each page change.
        tickWork();
        updateTimerView();
    }
    lastPageIndex_ = index;
    // The kit raises "scroll" on every frame of a drag or a throw: while a check is pending,
    // this one needs no chain of its own.
    if (!list_->isScrolling() || scrollPoll_) return;
    const auto scheduler = processManager();
    if (!scheduler) return;
    const std::weak_ptr<SideBarSubView> weak = weak_from_this();
    // Looks again shortly while the list is moving, so a page change is noticed even between
    // scroll events. The checks end once the list is at rest.
    scrollPoll_ = scheduler->delayCallNamed(
        [weak] {
            auto me = std::static_pointer_cast<SideBarOutOfGameView>(weak.lock());
            if (!me) return;
            // Reset before the call below; otherwise that call would take this finished check for
            // a pending one and the chain would stop.
            me->scrollPoll_.reset();
            me->onListScroll();
        },
        SCROLL_POLL_SECONDS, SCROLL_POLL_NAME);
}

void SideBarOutOfGameView::onTabButton() {
    const std::string_view play = out_ ? ON_HIDE_OUT_OF_GAME : ON_SHOW_OUT_OF_GAME;
    const bool slidingIn = out_;
    // Flipped before the scheduler check, so the state changes even when no slide can be played.
    out_ = !out_;
    const auto scheduler = processManager();
    if (!scheduler) return;
    // Both slides are stopped, so quick presses do not leave an earlier one running under either
    // name.
    scheduler->killTween(ON_HIDE_OUT_OF_GAME);
    scheduler->killTween(ON_SHOW_OUT_OF_GAME);
    auto played = frame().playAnimation(play);
    if (!played) return;
    if (slidingIn) {
        const std::weak_ptr<BaseSignal> signal = slideIn_;
        // Dispatched when the slide-in completes, not when it starts; sliding out sets no
        // callback.
        played->setCallback(TweenEvent::Complete, [signal](Animation&, const ValueList&) {
            if (auto slideIn = signal.lock()) slideIn->dispatch();
        });
    }
    scheduler->addTween(play, played);
}

void SideBarOutOfGameView::onGoToGame() {
    const auto page = selectedPage();
    if (!page || !page->summary || !goToGame_) return;
    goToGame_->dispatch(Value(page->summary->gameSpecId), Value(page->summary->gameId));
}

void SideBarOutOfGameView::onGoToTournaments() {
    if (goToTournaments_) goToTournaments_->dispatch();
    // The tab call toggles, so without this check a bar that is already in would slide out.
    if (out_) onTabButton();
}

void SideBarOutOfGameView::onLevelChanged(int32_t level) {
    // The locked level itself is unlocked: with the default of 5, level 4 is locked and level 5 is
    // not.
    const bool locked = level < lockedLevel();
    if (infoLabel_) infoLabel_->setText(std::string(locked ? LOCKED_TEXT : UNLOCKED_TEXT));
    if (goToTournamentsButton_) goToTournamentsButton_->setVisible(!locked);
}

}  // namespace lumi
