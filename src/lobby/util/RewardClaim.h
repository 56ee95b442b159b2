#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/geom/Point.h"

namespace lumi {

class DisplayObject;
struct MessageBoxData;
class IPlayerService;
class IViralService;
class PendingReward;
class VTGSlotsPlayerModel;

// How a screen collects rewards from the player's inbox: it claims them from the server,
// takes them out of the local inbox in the same frame and shows the chips without waiting for
// the answer, in one of four forms. The caller hands the rewards over (and drops its own
// reference to them), so a second collect claims nothing. While chips are on their way,
// player-data refreshes are paused so that none overwrites the balance being booked; a refused
// claim is put right by the first refresh after they resume.
//
// The collaborators are held weakly: a landing or an answer that comes after the game let
// them go does nothing.
class RewardClaim {
public:
    using Rewards = std::vector<std::shared_ptr<PendingReward>>;
    using Done = std::function<void()>;
    // The chips booked once the claim's answer came: the rewards' chips, or 0 when refused.
    using Booked = std::function<void(double chips)>;

    RewardClaim(std::weak_ptr<IPlayerService> players, std::weak_ptr<VTGSlotsPlayerModel> player,
                std::weak_ptr<IViralService> viral);

    // The chips of the rewards together, as each kind counts them.
    static double chipsOf(const Rewards& rewards);
    // The centre of a control in stage coordinates, where collected chips start their flight.
    static Point centreOf(const DisplayObject& control);

    // The flight: updates paused, the claim sent without callbacks and the rewards removed,
    // the chips flown from `start` to the HUD, which counts up to the balance plus the rewards'
    // chips. When the last chip lands (at once without an overlay or a HUD), updates resume,
    // the balance takes the chips and `landed` runs.
    void flyToHud(Rewards rewards, const Point& start, Done landed = {}) const;

    // Booked on the answer: no flight. Updates paused, the claim sent and the rewards removed
    // right after; its answer resumes updates and adds the chips (nothing when refused), then
    // tells `booked`.
    void bookOnAnswer(Rewards rewards, Booked booked = {}) const;

    // Removed on the answer: the chips fly as in `flyToHud`, but the rewards leave the inbox
    // when the claim's answer comes, whatever it says, and `hide` runs then. On landing,
    // updates resume and the balance is set to the flown total.
    void removeOnAnswer(Rewards rewards, const Point& start, Done hide) const;

    // Through a chip message box: a box of that kind ("STORE_CONFIRMATION", "REWARD_TICKET"
    // or "RATE_APP") showing the rewards' chips. Closing it flies them to the HUD, which counts
    // up to the balance plus those chips; on landing the box's third action claims the rewards,
    // removes them and books the chips. Title, message and button are the caller's to fill.
    std::shared_ptr<MessageBoxData> chipBox(std::string_view type, Rewards rewards) const;
    // The same box, booked on the claim's answer instead: on landing the rewards are claimed
    // in one request and removed; the answer, granted or refused alike, resumes player-data
    // updates, runs `answered` (the caller's refresh, which puts a refused claim right) and
    // adds the box's chips.
    std::shared_ptr<MessageBoxData> chipBoxBookedOnAnswer(std::string_view type, Rewards rewards,
                                                          Done answered) const;

    // Nothing to show: the claim sent and the rewards removed at once; no pause, no flight.
    void claimAtOnce(Rewards rewards) const;

private:
    void pauseUpdates() const;
    void removeFromInbox(const Rewards& rewards) const;
    double balance() const;

    std::weak_ptr<IPlayerService> players_;
    std::weak_ptr<VTGSlotsPlayerModel> player_;
    std::weak_ptr<IViralService> viral_;
};

}  // namespace lumi
