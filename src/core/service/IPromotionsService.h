#pragma once

#include <functional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// Promotions, as the services that pass them on see them. Every screen mediator is given the
// game's one instance for its subclasses (store pop-ups, lobby cards); the mediator base itself
// calls nothing on it. Until the promotions service comes, the null object stands in.
class IPromotionsService {
public:
    virtual ~IPromotionsService() = default;
    // Takes the promotions a server answer carries (its "activePromotions", its player).
    virtual void processPromotions(const Value& answer) = 0;
    // Shows the pop-up promotions of the trigger, extended by the kind of the player's last
    // game and, with includeBust while the player cannot pay that game's smallest bet, by
    // "_busted"; done runs when they are over. Without promotions, done runs at once.
    virtual void showPromotionsWithGameType(const std::string& /*trigger*/, bool /*includeBust*/,
                                            std::function<void()> done) {
        if (done) done();
    }
    // Shows the pop-up promotions of the trigger one after another; done runs when they are
    // over. Without promotions, done runs at once.
    virtual void showPromotions(const std::string& /*trigger*/, std::function<void()> done) {
        if (done) done();
    }
    // Whether a pop-up promotion that has not ended lists the trigger. None without promotions.
    virtual bool hasPromotionsWithTrigger(const std::string& /*trigger*/) { return false; }
};

}  // namespace lumi
