#pragma once

#include <string>

#include "platform/value/Value.h"
#include "server/service/ServiceCallback.h"

namespace lumi {

// The game server's requests about the signed-in player's own data. Every answer may carry
// the player's record and the lobby and super-wheel overrides, which go into the player model.
// Callbacks run on the next frame unless said otherwise.
class IPlayerService {
public:
    virtual ~IPlayerService() = default;

    // While on (from construction until the first login), player-data refreshes send nothing
    // and report success at once.
    virtual bool disablePlayerUpdate() const = 0;
    virtual void setDisablePlayerUpdate(bool disable) = 0;
    // While on, answers' player objects are not copied into the player model.
    virtual bool disablePlayerUpdateFromRequests() const = 0;
    virtual void setDisablePlayerUpdateFromRequests(bool disable) = 0;

    // "common/playerData"; within 500 ms of the last applied answer it is put off until that
    // time has passed.
    virtual void updatePlayerData(bool includeTimezoneOffset = false, ServiceCallback success = {},
                                  ServiceCallback failure = {}) = 0;
    // updatePlayerData() now, or after 5000 ms while a request is in flight.
    virtual void updatePlayerDataWhenReady() = 0;
    // "common/claimFreeChips": success with the amount claimed; within 1000 ms of the last
    // claim the failure runs at once.
    virtual void claimFreeChips(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // "common/claimRewardTicket": its answer shows a message box.
    virtual void claimRewardTicket(const std::string& ticketId) = 0;
    virtual void seenAutoPopInviteMFS() = 0;
    // "common/saveSettings" with the player's settings as their saved text.
    virtual void savePlayerSettings() = 0;
    virtual void getEmailOptout(bool optOut) = 0;
    virtual void setEmailOptout(bool optOut) = 0;
    // "common/ftueComplete", or again after 5000 ms while a request is in flight.
    virtual void setFtueComplete() = 0;
    virtual void setLocale(const std::string& localeId) = 0;
    // Applies a login answer (a copy made of plain objects and lists).
    virtual void setPlayerDataFromLogin(const Value& data) = 0;
    virtual void setAppRatingPromptElligibility(bool elligible) = 0;
    // "common/appLink" when both texts are set, then "AppLinkProcessedSignal"; without them the
    // signal at once.
    virtual void appLink(const std::string& appLink, const std::string& sig) = 0;
    // "common/checkPlayerEvents", unless a request is in flight: then nothing is sent and no
    // callback runs. Tells whether it sent, so that a caller waiting for an answer goes on.
    virtual bool checkPlayerEvents(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // "common/checkChallengeProgress": success with the challenges and the milliseconds until
    // they reset.
    virtual void checkChallengeProgress(ServiceCallback success) = 0;
    // "common/enterSweepstakes": success for "OK", failure for any other answer or a transfer error.
    virtual void enterSweepstakes(const std::string& email, const std::string& sweepstakes, ServiceCallback success = {},
                                  ServiceCallback failure = {}) = 0;
};

}  // namespace lumi
