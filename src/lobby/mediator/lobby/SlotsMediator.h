#pragma once

#include <memory>
#include <string_view>

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi {

class ISlotsProgressiveService;
class ProgressiveOdometer;

namespace lobby {

// The slot-machine card (also the video poker machine's): the machine's theme texture (the
// "Missing" one when the bundles lack it), the mystery-jackpot badge, the jackpot meter with
// an odometer on tier 0 of a progressive machine, the description plate and the level lock.
class SlotsMediator : public Mediator {
public:
    static constexpr std::string_view MISSING = "Missing";
    static constexpr std::string_view MYSTERY_JACKPOT = "MysteryJackpot";
    static constexpr std::string_view PROGRESSIVE_METER = "ProgressiveMeter";
    static constexpr std::string_view PROGRESSIVE_AMOUNT = "ProgressiveAmount";

    using Mediator::Mediator;
    ~SlotsMediator() override;

    void supply(Injector& injector) override;
    void onSetup() override;
    void onTearDown() override;

    // The meter's odometer, from set-up to tear-down on a progressive machine.
    const std::shared_ptr<ProgressiveOdometer>& progressiveOdometer() const { return odometer_; }

protected:
    void setTexture() override;

private:
    void showMeter();
    void showDescription();

    std::shared_ptr<ISlotsProgressiveService> progressives_;
    std::shared_ptr<ProgressiveOdometer> odometer_;
};

}  // namespace lobby
}  // namespace lumi
