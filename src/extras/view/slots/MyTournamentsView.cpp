/*
 * Runs the tournament results pop-up from refresh to close. onRefresh() queues a showing when the
 * inbox holds a tournament reward, and the queue calls onShow(), which copies those rewards into
 * claim_ and builds the list's rows. collect() claims what is in claim_, and closeAfterClaim() and
 * closed() then hide the pop-up and call the queue's completion callback. Callbacks that may run
 * later hold the pop-up weakly and check disposed_ where it matters, since a disposed pop-up can
 * still be referenced.
 */
#include "extras/view/slots/MyTournamentsView.h"

#include <exception>
#include <string>
#include <utility>

#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/IChipSpinView.h"
#include "extras/util/UIUtil.h"
#include "extras/view/slots/MyTournamentsRow.h"
#include "extras/view/slots/MyTournamentsRowData.h"
#include "extras/view/slots/MyTournamentsRowRenderer.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ScrollBar.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "screen/util/ListenerManager.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

MyTournamentsView* MyTournamentsView::live_ = nullptr;

MyTournamentsView::MyTournamentsView() {
    if (live_) throw Error(std::string(SINGLETON_ERROR), 0, "Error");
    live_ = this;
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
}

MyTournamentsView::~MyTournamentsView() {
    // onDispose() may already have released the slot and a new pop-up taken it, so the pointer is
    // cleared only if it is still this one.
    if (live_ == this) live_ = nullptr;
}

// Needs a shared_ptr owner, so it cannot be used from the constructor.
std::weak_ptr<MyTournamentsView> MyTournamentsView::weakSelf() {
    return std::static_pointer_cast<MyTournamentsView>(sharedFromThis());
}

void MyTournamentsView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(specs_);
    in.fill(playerService_);
    in.fill(player_);
    in.fill(delayedEvents_);
    in.fill(popups_);
    in.fill(viral_);
    in.fill(hideSpinner_, "HideSpinnerSignal");
    // Cleared first so that a second injection does not list each machine twice.
    slotSpecs_.clear();
    if (specs_) {
        if (const auto startup = specs_->startupData().asHost<StartupData>()) {
            for (const auto& spec : startup->slotSpecs) {
                if (auto machine = std::dynamic_pointer_cast<SlotMachineSpec>(spec)) slotSpecs_.push_back(std::move(machine));
            }
        }
    }
}

void MyTournamentsView::registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) {
    BaseLayoutView::registerResources(ownBundle);
    registerBundle(CARDS_BUNDLE);
}

void MyTournamentsView::layoutComplete() {
    BaseLayoutView::layoutComplete();
    collectButton_ = getButton("CollectButton", true);
    if (collectButton_) {
        const auto weak = weakSelf();
        // The listener is kept by the pop-up's own manager, so a strong capture would make the
        // pop-up own itself.
        listenerManager().addEventListener<Event>(*collectButton_, ui::Button::TRIGGERED, [weak](Event&) {
            if (auto self = weak.lock()) self->collect();
        });
    }
    buildList();
}

// Fits the list to the size of the layout's "List" group. Without that group list_ stays null, and
// onShow() still shows the pop-up but sets no rows.
void MyTournamentsView::buildList() {
    const auto group = getLayoutGroup("List", true);
    if (!group) return;
    list_ = std::make_shared<ui::List>();
    list_->setSize(group->width(), group->height());
    list_->setClipContent(true);
    auto layout = std::make_shared<ui::VerticalLayout>();
    layout->setGap(0);
    layout->setPadding(0);
    list_->setLayout(layout);
    list_->setIsSelectable(false);
    list_->setHorizontalScrollPolicy(ui::ScrollPolicy::Off);
    list_->setVerticalScrollPolicy(ui::ScrollPolicy::On);
    list_->setInteractionMode(ui::ScrollInteractionMode::TouchAndScrollBars);
    list_->setScrollBarDisplayMode(ui::ScrollBarDisplayMode::Fixed);
    list_->setDecelerationRate(DECELERATION_RATE);
    list_->setPageWidth(group->width());
    const auto weak = weakSelf();
    list_->setVerticalScrollBarFactory([weak]() -> std::shared_ptr<ui::ScrollBar> {
        auto self = weak.lock();
        return self ? UIUtil::createVerticalTournamentScrollBar(*self) : nullptr;
    });
    list_->setItemRendererFactory([weak] { return std::make_shared<MyTournamentsRowRenderer>(weak); });
    group->addChild(list_);
}

// Called by the list's renderers. Both a missing layout and an exception while loading end in the
// same catch, which logs, disposes the half-built row and returns null.
std::shared_ptr<MyTournamentsRow> MyTournamentsView::makeRow() {
    const auto own = resourceBundle();
    const auto layout = own ? own->getJSON(ROW_LAYOUT) : nullptr;
    const auto weak = weakSelf();
    auto row = std::make_shared<MyTournamentsRow>([weak](std::string_view texture) -> std::shared_ptr<Texture> {
        auto self = weak.lock();
        return self ? self->getTexture(texture) : nullptr;
    });
    try {
        if (!layout) throw Error("Missing json \"" + std::string(ROW_LAYOUT) + "\".");
        row->setResourceBundle(own);
        // own cannot be null here, as a null bundle gives a null layout and has thrown above.
        if (const auto animation = own->getJSON(animationName())) row->loadAnimations(animation->data());
        row->load(layout->data());
    } catch (const std::exception& e) {
        if (ConsoleModel* console = ConsoleModel::instance()) {
            console->logError("\"" + name() + "\" has no rows: " + e.what());
        }
        row->dispose();
        return nullptr;
    }
    return row;
}

void MyTournamentsView::onRefresh(bool sync) {
    if (disposed_ || refreshPending_) return;
    if (sync) {
        // Set before the request, so that an answer arriving during the call itself clears the
        // flag and it stays cleared.
        refreshPending_ = true;
        const auto weak = weakSelf();
        auto answered = [weak](const std::vector<Value>&) {
            auto self = weak.lock();
            if (!self || self->disposed_) return;
            self->refreshPending_ = false;
            // The second pass runs without sync, so an answer cannot start another request.
            self->onRefresh(false);
        };
        // A check the player service does not send, as it is busy with a request of its own,
        // would never answer: the refresh goes on at once with the inbox it has.
        if (!playerService_ || !playerService_->checkPlayerEvents(answered, answered)) {
            refreshPending_ = false;
            onRefresh(false);
        }
        return;
    }
    // While a showing is on screen, nothing is released or queued.
    if (visible()) return;
    // Released before the inbox is checked, so that a reward these events bring in counts for this
    // refresh.
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_SWITCH_LOBBY);
    if (!player_ || !popups_ || !player_->hasPendingRewardType(TournamentPendingReward::classInfo())) return;
    const auto weak = weakSelf();
    popups_->enqueue(std::string(POPUP_NAME), [weak](PopupQueue::Done done) {
        auto self = weak.lock();
        if (!self || self->disposed_) {
            // The queue's callback is called even though there is nothing left to show, so that
            // the queue can move on.
            if (done) done();
            return;
        }
        self->onShow(std::move(done));
    });
}

// Takes a snapshot of the inbox: claim_ receives every tournament reward, but the list only those
// whose machine is known. With three rewards, one of them for an unknown specId, two rows appear
// and all three are claimed.
void MyTournamentsView::onShow(Done onComplete) {
    if (visible()) {
        // Another showing is on screen: this one ends at once rather than hold the queue.
        if (onComplete) onComplete();
        return;
    }
    onComplete_ = std::move(onComplete);
    // Reset for each showing, since collect() does nothing once it is set.
    collected_ = false;
    claim_.clear();
    std::vector<Value> rows;
    if (player_ && player_->pendingRewards) {
        for (const auto& pending : *player_->pendingRewards) {
            auto reward = std::dynamic_pointer_cast<TournamentPendingReward>(pending);
            if (!reward) continue;
            claim_.push_back(reward);
            for (const auto& spec : slotSpecs_) {
                if (spec && spec->id() == reward->specId) {
                    rows.emplace_back(std::make_shared<MyTournamentsRowData>(spec, reward));
                    // One reward gives at most one row, even if two specs share an id.
                    break;
                }
            }
        }
    }
    if (list_) list_->setDataProvider(std::make_shared<ui::ListCollection>(std::move(rows)));
    setVisible(true);
    if (const auto& scheduler = viewProcessManager()) {
        // A show animation left from an earlier showing is stopped before the new one is added
        // under the same name.
        scheduler->killTween(ON_SHOW);
        if (auto played = playAnimation(ON_SHOW)) scheduler->addTween(ON_SHOW, played);
    }
}

// The chip flight and the claim run side by side: the flight sets the new balance when it lands,
// while the claim's answer removes the rewards and closes the pop-up.
void MyTournamentsView::collect() {
    if (collected_ || !visible()) return;
    collected_ = true;
    // A copy, because closeAfterClaim() empties claim_ and a later showing refills it. The answer
    // must remove exactly the rewards sent with this claim.
    const Rewards claimed = claim_;
    // The model's part of the claim's answer runs even when the pop-up has gone meanwhile.
    const std::weak_ptr<VTGSlotsPlayerModel> playerModel = player_;
    const auto weak = weakSelf();
    // Models first, then the pop-up: the rewards leave the inbox before closing calls the queue's
    // callback, so a refresh that follows does not find them again.
    auto step = [weak, playerModel, claimed](const std::vector<Value>&) {
        if (auto player = playerModel.lock()) {
            for (const auto& reward : claimed) player->removePendingReward(reward);
        }
        auto self = weak.lock();
        if (self && !self->disposed_) self->closeAfterClaim();
    };
    if (claimed.empty()) {
        step({});
        return;
    }
    if (const auto chipSpin = IChipSpinView::instance(); chipSpin && player_) {
        // The final balance rather than the gain: 1000 chips with rewards of 200 and 50 give 1250,
        // which is passed to the flight and set on the player when it lands.
        double total = player_->chips();
        for (const auto& reward : claimed) total += reward->rewardChips();
        Point start;
        if (collectButton_) {
            // The flight starts at the button's centre, converted to global coordinates. Without a
            // button the default point is used.
            start = collectButton_->localToGlobal(Point{collectButton_->width() / 2, collectButton_->height() / 2});
        }
        // Player updates are held back until the landing callback allows them again. It is set
        // before the flight starts, so that the callback's reset comes last.
        if (playerService_) playerService_->setDisablePlayerUpdate(true);
        const std::weak_ptr<IPlayerService> service = playerService_;
        chipSpin->playToControls(total, start, [service, playerModel, total] {
            if (auto s = service.lock()) s->setDisablePlayerUpdate(false);
            if (auto player = playerModel.lock()) player->setChips(total);
        });
    }
    // The same step is passed for both callbacks, so whichever is called finishes the claim.
    // Without the service it runs at once.
    if (viral_) viral_->acceptPendingRewards(claimed, step, step);
    else step({});
}

void MyTournamentsView::closeAfterClaim() {
    claim_.clear();
    if (hideSpinner_) hideSpinner_->dispatch();
    const auto& scheduler = viewProcessManager();
    if (!scheduler) {
        closed();
        return;
    }
    // Both animations are stopped first, so that a show still playing does not run against the
    // hide.
    scheduler->killTween(ON_SHOW);
    scheduler->killTween(ON_HIDE);
    const auto weak = weakSelf();
    // A bundle without "OnHide" still closes: a missing animation completes on the next frame.
    auto played = playAnimation(ON_HIDE);
    if (!played) {
        // With no animation to wait for, the pop-up closes directly, as otherwise closed() would
        // not be reached and the queue would keep waiting.
        closed();
        return;
    }
    played->setCallback(TweenEvent::Complete, [weak](Animation&, const ValueList&) {
        if (auto self = weak.lock(); self && !self->disposed_) self->closed();
    });
    scheduler->addTween(ON_HIDE, played);
}

// The order matters. The pop-up is hidden and onComplete_ emptied before the callback runs,
// because the queue may start the next showing from inside it: onShow() would end at once if the
// pop-up were still visible, and clearing onComplete_ afterwards would wipe the callback just
// stored.
void MyTournamentsView::closed() {
    setVisible(false);
    auto done = std::move(onComplete_);
    onComplete_ = {};
    if (done) done();
}

void MyTournamentsView::onDispose() {
    // Set first, so that answers arriving from here on leave the pop-up alone even while something
    // still holds it.
    disposed_ = true;
    // Releases the slot at disposal, so a new pop-up can be created before this object is
    // destroyed.
    if (live_ == this) live_ = nullptr;
    onComplete_ = {};
    claim_.clear();
    list_.reset();
    BaseLayoutView::onDispose();
}

}  // namespace lumi
