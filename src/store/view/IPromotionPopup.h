#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace lumi {

class PromotionSpec;

// The screen of one pop-up promotion as the promotions service drives it: once its layout is
// complete the service asks it to show one promotion, and it answers exactly once, with
// `shown` when it has closed (whether the player acted, whether the rest of the trigger's
// pop-ups must not follow because the action leads elsewhere, and the package spec id of a
// product bought from it) or with `skipped` when it cannot show this promotion.
class IPromotionPopup {
public:
    using Shown = std::function<void(bool interacted, bool skipRest, std::optional<double> purchaseSpec)>;
    using Skipped = std::function<void()>;

    virtual ~IPromotionPopup() = default;
    virtual void show(std::shared_ptr<PromotionSpec> promotion, Shown shown, Skipped skipped) = 0;
};

}  // namespace lumi
