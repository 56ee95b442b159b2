#include "social/service/MobileAppRatingService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <span>

#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "core/record/FunctionValue.h"
#include "platform/value/ValueList.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/IPlayerService.h"

namespace lumi {

MobileAppRatingService::MobileAppRatingService(AppRatingCollaborators collaborators)
    : c_(std::move(collaborators)), dueTime_(std::numeric_limits<double>::quiet_NaN()) {}

double MobileAppRatingService::now() const { return c_.nowMs ? static_cast<double>(c_.nowMs()) : 0; }

bool MobileAppRatingService::eligible() const { return c_.player && c_.player->elligibleForRatingPrompt; }

bool MobileAppRatingService::inTournament() const { return c_.inTournament && c_.inTournament(); }

void MobileAppRatingService::initialize() {
    if (c_.specs) {
        if (auto settings = c_.specs->getSpecAs<GameSettings>("GameSettings", 1)) {
            daysUntilReprompt_ = settings->daysUntilRateAppReprompt;
            levels_ = settings->levelsToPromptRateAppOn;
            bigWins_ = settings->bigWinsToPromptRateAppOn;
        }
    }
    const double current = now();
    dueTime_ = eligible() ? readDueTime(current) : current;
    if (std::isnan(dueTime_)) dueTime_ = 0;
}

double MobileAppRatingService::readDueTime(double current) const {
    if (!c_.storage) return 0;
    try {
        // A missing key reads as 0: a fresh install may be asked at the first listed moment.
        return c_.storage->getNumber(DUE_DATE_KEY);
    } catch (const std::exception&) {
        // The prompt then waits for the next listed moment.
        return current;
    }
}

void MobileAppRatingService::showPopUp() {
    if (!c_.player || c_.player->ftue || !eligible()) return;
    // Strictly after: a due time that is not a number never lets the prompt through.
    if (!(now() > dueTime_)) return;
    if (!c_.popups) return;
    std::weak_ptr<PopupSignal> weakSignal = c_.rateApp;
    c_.popups->enqueue(POPUP_NAME, [weakSignal](PopupQueue::Done done) {
        auto signal = weakSignal.lock();
        // The pop-up lives in a game screen's HUD bar; with none on screen nobody would ever end
        // the entry, and every later pop-up would wait behind it.
        if (!signal || signal->numListeners() == 0) {
            done();
            return;
        }
        signal->dispatch(ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
            [done](std::span<const Value>) {
                done();
                return Value();
            })))});
    });
}

bool MobileAppRatingService::listed(const std::vector<int32_t>& list, int32_t value, bool beyondLast) {
    if (!list.empty() && value > list.back()) return beyondLast;
    return std::find(list.begin(), list.end(), value) != list.end();
}

void MobileAppRatingService::onLevelUp(int32_t level) {
    if (inTournament()) return;
    if (listed(levels_, level, level % 2 != 0)) showPopUp();
}

void MobileAppRatingService::onBigWin(double /*amount*/) {
    if (inTournament() || !c_.player) return;
    const int32_t count = c_.player->bigWins;
    if (listed(bigWins_, count, count % 5 != 0)) showPopUp();
}

void MobileAppRatingService::onTournamentWin(int32_t place) {
    if (place == 1) showPopUp();
}

void MobileAppRatingService::remindLater() {
    const auto current = static_cast<int64_t>(now());
    dueTime_ = static_cast<double>(c_.daysLater ? c_.daysLater(current, daysUntilReprompt_)
                                                : current + int64_t(daysUntilReprompt_) * 86'400'000);
    // After rating the date is never written again.
    if (eligible() && c_.storage) c_.storage->setNumber(DUE_DATE_KEY, dueTime_);
}

void MobileAppRatingService::turnOff() {
    // The answer is not read: the player is off the list whatever the server says.
    if (c_.players) c_.players->setAppRatingPromptElligibility(false);
    if (c_.player) c_.player->elligibleForRatingPrompt = false;
}

}  // namespace lumi
