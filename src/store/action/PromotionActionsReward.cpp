// The pop-up's sweepstakes entry and the claim of the promotion's own reward.

#include "core/model/MessageBoxData.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "store/action/PromotionActionFlows.h"
#include "store/dataModel/PromotionSpec.h"

namespace lumi {

using Flows = PromotionActions::Flows;

// The address is the server's to judge.
void Flows::enterSweepstakes(const Object&) {
    auto h = lockHolder();
    // A vanished holder or an absent player service ends in the same box as the server's refusal,
    // so the player's press is always answered.
    if (!h || !c.players) {
        sweepstakesRefused();
        return;
    }
    const auto promotion = h->promotion();
    // The promotion may be gone by now; the entry is then sent with an empty name. One of the two
    // steps takes the answer: acceptance closes the holder, refusal leaves it open behind the box.
    c.players->enterSweepstakes(h->emailAddress(), promotion ? promotion->name : std::string(),
                                serviceStep(&Flows::sweepstakesEntered), serviceStep(&Flows::sweepstakesRefused));
}

void Flows::sweepstakesEntered() { closeHolder(); }

void Flows::sweepstakesRefused() { showBox("NOTICE!", "INVALID EMAIL", step(&Flows::clearActing)); }

void Flows::claimReward(const Object&) {
    auto h = lockHolder();
    const auto promotion = h ? h->promotion() : nullptr;
    if (!promotion || !c.player || !c.player->pendingRewards) return;
    std::shared_ptr<PromotionPendingReward> reward;
    for (const auto& pending : *c.player->pendingRewards) {
        auto gift = std::dynamic_pointer_cast<PromotionPendingReward>(pending);
        // The promotion's id is a double and the reward's a whole number, so 12.0 is cut to 12
        // before they are compared. The first match wins.
        if (gift && gift->promotionID == static_cast<int32_t>(promotion->id)) {
            reward = std::move(gift);
            break;
        }
    }
    if (!reward) return;
    // Reached only with a reward in hand, so updates are never held for a claim that does not
    // follow.
    holdUpdates();
    flyChips(reward->chips());
    claim(reward);
}

}  // namespace lumi
