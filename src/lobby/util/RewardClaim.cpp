/*
 * Each form strips null entries, sends the claim to the viral service and takes the rewards out of
 * the player model's pending list; they differ in when the chips reach the balance: on landing, on
 * the answer, or not at all. The flying forms and `bookOnAnswer` stop player updates first and
 * start them again in the callback that settles the balance, so every path through such a callback
 * must release the pause. Callbacks capture the weak collaborators and never this object, which
 * may therefore be a temporary.
 */
#include "lobby/util/RewardClaim.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IViralService.h"
#include "core/view/IChipSpinView.h"
#include "platform/display/DisplayObject.h"
#include "server/dataModel/PendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

// `std::remove` only moves the kept entries forward; the erase then cuts the leftover tail. An
// empty result is passed on like any other list.
RewardClaim::Rewards withoutNulls(RewardClaim::Rewards rewards) {
    rewards.erase(std::remove(rewards.begin(), rewards.end(), nullptr), rewards.end());
    return rewards;
}

// Flies the chips, or lands at once where there is no overlay to fly them.
void fly(double total, const Point& start, std::function<void()> landed) {
    // `landed` is called without a test in the branch below, so callers must pass a real function;
    // both wrap their optional callback in a lambda that tests it.
    if (auto chipSpin = IChipSpinView::instance()) {
        chipSpin->playToControls(total, start, std::move(landed));
    } else {
        landed();
    }
}

}  // namespace

RewardClaim::RewardClaim(std::weak_ptr<IPlayerService> players, std::weak_ptr<VTGSlotsPlayerModel> player,
                         std::weak_ptr<IViralService> viral)
    : players_(std::move(players)), player_(std::move(player)), viral_(std::move(viral)) {}

// The null test matters for outside callers, as this is public and may be given a list that was
// not stripped.
double RewardClaim::chipsOf(const Rewards& rewards) {
    double chips = 0;
    for (const auto& reward : rewards) {
        if (reward) chips += reward->rewardChips();
    }
    return chips;
}

Point RewardClaim::centreOf(const DisplayObject& control) {
    // The control's own origin is taken as its top left corner: one at (100, 40) measuring 60 by
    // 20 gives (130, 50).
    Point centre = control.localToGlobal(Point{0, 0});
    centre.x += control.width() / 2;
    centre.y += control.height() / 2;
    return centre;
}

void RewardClaim::pauseUpdates() const {
    if (auto players = players_.lock()) players->setDisablePlayerUpdate(true);
}

void RewardClaim::removeFromInbox(const Rewards& rewards) const {
    auto player = player_.lock();
    if (!player) return;
    for (const auto& reward : rewards) player->removePendingReward(reward);
}

double RewardClaim::balance() const {
    auto player = player_.lock();
    // Without a player the balance counts as 0, so a flight then shows the rewards' chips alone as
    // its total.
    return player ? player->chips() : 0;
}

void RewardClaim::flyToHud(Rewards rewards, const Point& start, Done landed) const {
    rewards = withoutNulls(std::move(rewards));
    const double chips = chipsOf(rewards);
    pauseUpdates();
    // This total is only what the counter runs up to. The landing adds the chips to the balance
    // held by then: with 1000 and a reward of 250 the counter goes to 1250, but if 100 is spent
    // during the flight the model ends at 1150.
    const double total = balance() + chips;
    if (auto viral = viral_.lock()) viral->acceptPendingRewards(rewards);
    removeFromInbox(rewards);
    fly(total, start, [players = players_, player = player_, chips, landed = std::move(landed)] {
        if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
        if (auto model = player.lock()) model->setChips(model->chips() + chips);
        if (landed) landed();
    });
}

void RewardClaim::bookOnAnswer(Rewards rewards, Booked booked) const {
    rewards = withoutNulls(std::move(rewards));
    const double chips = chipsOf(rewards);
    pauseUpdates();
    // Both answers share this closure and differ in the amount alone, so a refusal also resumes
    // updates and reports 0 to `booked`.
    auto book = [players = players_, player = player_, booked = std::move(booked)](double amount) {
        if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
        if (auto model = player.lock()) model->setChips(model->chips() + amount);
        if (booked) booked(amount);
    };
    if (auto viral = viral_.lock()) {
        viral->acceptPendingRewards(
            rewards, [book, chips](const std::vector<Value>&) { book(chips); },
            [book](const std::vector<Value>&) { book(0); });
    } else {
        // No service to ask: nothing is booked, and updates must not stay paused.
        book(0);
    }
    removeFromInbox(rewards);
}

void RewardClaim::removeOnAnswer(Rewards rewards, const Point& start, Done hide) const {
    rewards = withoutNulls(std::move(rewards));
    pauseUpdates();
    const double total = balance() + chipsOf(rewards);
    // One closure serves both answers, and it keeps its own copy of the rewards because the inbox
    // must still be matched against them after this method has returned.
    auto answered = [player = player_, rewards, hide = std::move(hide)](const std::vector<Value>&) {
        if (auto model = player.lock()) {
            for (const auto& reward : rewards) model->removePendingReward(reward);
        }
        if (hide) hide();
    };
    if (auto viral = viral_.lock()) {
        viral->acceptPendingRewards(rewards, answered, answered);
    } else {
        // With no service no answer will come, so the removal and `hide` run now, before the
        // flight starts.
        answered({});
    }
    // The flight and the answer run independently and may end in either order. The balance is set
    // here, not added to: 1000 plus 250 lands as 1250.
    fly(total, start, [players = players_, player = player_, total] {
        if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
        if (auto model = player.lock()) model->setChips(total);
    });
}

std::shared_ptr<MessageBoxData> RewardClaim::chipBox(std::string_view type, Rewards rewards) const {
    rewards = withoutNulls(std::move(rewards));
    auto box = std::make_shared<MessageBoxData>();
    box->messageBoxType = std::string(type);
    box->chipsAmount = chipsOf(rewards);
    // The box may outlive the screen that opened it: the landing holds the services, and the
    // rewards once, so that a second landing claims nothing.
    auto held = std::make_shared<Rewards>(std::move(rewards));
    // Neither this action nor the box's making touches the update pause; a form that needs it
    // handles it elsewhere.
    box->callbackAction3 = FunctionValue::ofAction([viral = viral_, player = player_, held] {
        const Rewards rewards = std::exchange(*held, {});
        if (rewards.empty()) return;
        if (auto service = viral.lock()) service->acceptPendingRewards(rewards);
        auto model = player.lock();
        if (!model) return;
        for (const auto& reward : rewards) model->removePendingReward(reward);
        model->setChips(model->chips() + chipsOf(rewards));
    });
    return box;
}

std::shared_ptr<MessageBoxData> RewardClaim::chipBoxBookedOnAnswer(std::string_view type, Rewards rewards,
                                                                 Done answered) const {
    rewards = withoutNulls(std::move(rewards));
    auto box = std::make_shared<MessageBoxData>();
    box->messageBoxType = std::string(type);
    box->chipsAmount = chipsOf(rewards);
    auto held = std::make_shared<Rewards>(std::move(rewards));
    box->callbackAction3 = FunctionValue::ofAction([players = players_, viral = viral_, player = player_, held,
                                                    answered = std::move(answered)] {
        // The list is emptied before anything is sent, so running the action again stops at the
        // next line.
        const Rewards rewards = std::exchange(*held, {});
        if (rewards.empty()) return;
        const double chips = chipsOf(rewards);
        // The chips are added after `answered` has run, so they come on top of whatever balance it
        // leaves.
        auto book = [players, player, answered, chips](const std::vector<Value>&) {
            if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
            if (answered) answered();
            if (auto model = player.lock()) model->setChips(model->chips() + chips);
        };
        if (auto service = viral.lock()) {
            service->acceptPendingRewards(rewards, book, book);
        } else {
            // Nobody to ask: nothing is booked, and the refresh shows what the server holds.
            if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
            if (answered) answered();
            return;
        }
        // Reached only when the claim was sent; the branch without a service has returned, leaving
        // the inbox as it was.
        if (auto model = player.lock()) {
            for (const auto& reward : rewards) model->removePendingReward(reward);
        }
    });
    return box;
}

// The local balance is not touched, so chips among these rewards do not show through this call.
void RewardClaim::claimAtOnce(Rewards rewards) const {
    rewards = withoutNulls(std::move(rewards));
    if (auto viral = viral_.lock()) viral->acceptPendingRewards(rewards);
    removeFromInbox(rewards);
}

}  // namespace lumi
