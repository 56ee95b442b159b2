#pragma once

#include <memory>
#include <string>

#include "platform/geom/Point.h"

namespace lumi {

class BaseProcessManager;
class PromotionAction;
class PromotionSpec;

// What runs a promotion's action: the promotion pop-up (its action button) or a lobby card (its
// selection). The action table asks its holder only what it needs of it, so a test can stand in
// for either one.
class IPromotionActionHolder {
public:
    // Where the table's rows differ: the pop-up closes after most actions and may stand over a
    // game; the card never closes and lives in the lobby.
    enum class Kind { Popup, Card };

    virtual ~IPromotionActionHolder() = default;

    virtual Kind holderKind() const = 0;
    // The promotion shown now; none without one.
    virtual std::shared_ptr<PromotionSpec> promotion() const = 0;
    // The promotion's action; none when it has none.
    virtual std::shared_ptr<PromotionAction> action() const = 0;
    // Whether an action of this holder is under way. The pop-up ignores its action button and
    // its close button while it is; the card keeps no such state and may answer false.
    virtual bool acting() const = 0;
    virtual void setActing(bool acting) = 0;
    // Closes the pop-up (it reports what acting says); the card has nothing to close.
    virtual void close() = 0;
    // Whether the pop-up is still on screen and not closing; the card answers true.
    virtual bool showing() const = 0;
    // The centre of the action button in stage coordinates, where reward chips start to fly.
    virtual Point actionButtonCentre() const = 0;
    // The holder's own scheduler: delayed calls of its flows die with it. None while it has
    // none (a pop-up off the stage); the flows then run their delayed steps nowhere.
    virtual std::shared_ptr<BaseProcessManager> scheduler() const = 0;
    // The e-mail address the player typed for a sweepstakes; the card has none.
    virtual std::string emailAddress() const { return {}; }
    // Buys the promotion's product: the card's one-tap purchase. The pop-up's rows buy for it.
    virtual void purchase() {}
};

}  // namespace lumi
