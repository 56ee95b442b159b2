#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "store/action/IPromotionActionHolder.h"
#include "store/action/PromotionActionCollaborators.h"

namespace lumi {

class Injector;

// The promotion actions: one table from a promotion action's type to what it does, run for one
// holder (the promotion pop-up or a lobby card), with the longer flows of the social login,
// the sweepstakes entry, the reward claim and the rewarded video. The holder owns its table and
// calls dispose() when it goes; the table holds the holder weakly, and every callback that
// comes later (login answers, ad events, player data, delayed calls) does nothing.
//
// Types come from the server and are compared exactly; an unknown type, like "open_gifting",
// does nothing (the pop-up still closes). A missing data object counts as an empty one, and a
// missing key makes its action do nothing unless the action has a default.
class PromotionActions {
public:
    // Further player-data requests while a video's reward has not arrived, 1 s apart.
    static constexpr int MAX_ERROR_RETRIES = 5;
    static constexpr double RETRY_SECONDS = 1;
    // A video closed without its reward closes the pop-up this long after, unless the reward
    // event comes first.
    static constexpr double CLOSE_FROM_AD_SECONDS = 3;
    static constexpr const char* CLOSE_FROM_AD = "CloseFromAd";
    // After the social login's last box, the challenge check and the queue's release wait this.
    static constexpr double RESUME_SECONDS = 0.5;

    PromotionActions(std::weak_ptr<IPromotionActionHolder> holder, PromotionActionCollaborators collaborators);
    ~PromotionActions();
    PromotionActions(const PromotionActions&) = delete;
    PromotionActions& operator=(const PromotionActions&) = delete;

    // A table for the holder, its collaborators taken from the injector.
    static std::shared_ptr<PromotionActions> create(std::weak_ptr<IPromotionActionHolder> holder, Injector& in);

    // The pop-up's action button. Ignored while acting or without an action; otherwise acting
    // is set, "facebook_connect", "enter_sweepstakes" and "show_ad" start their flows with the
    // pop-up left open, and any other type runs its handler (when there is one) and closes it.
    void press();
    // The card's selection of a promotion with an action: "facebook_connect" starts the card's
    // connect flow, any other type runs the card's handler when there is one.
    void select();

    // Whether an action of this type, once the player acted on it, leads elsewhere, so that no
    // further pop-ups of the same trigger are shown. False for unknown types.
    static bool skipsRest(std::string_view type);

    // Ends the running flows at once: ad listeners off, the master volume and the keep-alive as
    // before the video, a pop-up queue the connect flow paused released, a raised spinner
    // lowered, player updates back on. Later callbacks do nothing. Also run by the destructor.
    void dispose();
    bool disposed() const;

    // What tests read of the running flows.
    bool videoShowing() const;
    int videoRetries() const;
    bool queuePaused() const;

    // The flows' state, which their callbacks share; known to the table's own sources only.
    struct Flows;

private:
    std::shared_ptr<Flows> flows_;
};

}  // namespace lumi
