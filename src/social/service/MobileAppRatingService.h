#pragma once

#include <cstdint>
#include <vector>

#include "core/service/IAppRatingService.h"
#include "social/service/AppRatingCollaborators.h"

namespace lumi {

// Decides when to ask the player to rate the application. It counts nothing itself: it
// compares the level reached, or the player model's big-win count, with the lists of the
// game settings, honours the remind-later date kept on the device under
// "appRatingPromptDueDate", and queues the pop-up "RateUs", whose entry dispatches
// "RateAppSignal" with the queue's done callback.
//
// The due time is milliseconds since the Unix epoch; it is not a number until initialize,
// so nothing asks before the first login attempt.
class MobileAppRatingService : public IAppRatingService {
public:
    static constexpr const char* POPUP_NAME = "RateUs";
    static constexpr const char* DUE_DATE_KEY = "appRatingPromptDueDate";

    explicit MobileAppRatingService(AppRatingCollaborators collaborators);

    void initialize() override;
    void onLevelUp(int32_t level) override;
    void onBigWin(double amount) override;
    void onTournamentWin(int32_t place) override;
    void onPurchase() override {}
    void remindLater() override;
    void turnOff() override;

    // Queues the pop-up when the player may be asked now.
    void showPopUp();

    double dueTime() const { return dueTime_; }
    int32_t daysUntilReprompt() const { return daysUntilReprompt_; }

private:
    bool eligible() const;
    bool inTournament() const;
    // Listed, or beyond the list's last entry and allowed by the rule for such counts.
    static bool listed(const std::vector<int32_t>& list, int32_t value, bool beyondLast);
    double readDueTime(double now) const;
    double now() const;

    AppRatingCollaborators c_;
    int32_t daysUntilReprompt_ = 1;
    std::vector<int32_t> levels_{3, 5, 7, 10, 12, 14, 20};
    std::vector<int32_t> bigWins_{3, 5, 7, 10, 12, 14, 20};
    double dueTime_;
};

}  // namespace lumi
