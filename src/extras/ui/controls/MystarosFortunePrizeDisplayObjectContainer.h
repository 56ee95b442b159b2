#pragma once

#include <memory>
#include <optional>
#include <string>

#include "extras/ui/controls/BrimblePrizeDisplayObjectContainer.h"
#include "platform/event/Connection.h"
#include "platform/reflect/ReflectClass.h"

namespace lumi {

// A prize tile of the fortune-teller charge-meter game. Besides the plain tile's label it takes
// the backing "PrizeSpot" (there is no large one), the trail "Smoke" and the sparkle "Sparkle"
// inside "Brimble", the screen's orb "Charge" and the win sparks "WinSparks". A win sends the
// trail flying from the orb to the tile (trailParticles, called by the game's animations), then
// bursts the tile into its paying loop.
class MystarosFortunePrizeDisplayObjectContainer : public BrimblePrizeDisplayObjectContainer {
public:
    static constexpr const char* CLASS_NAME = "extras.view.MystarosFortunePrizeDisplayObjectContainer";
    static constexpr const char* PRIZE_SKIN = "1X";
    static constexpr const char* PAY_LOOP_ANIMATION = "Pay_Anim_Loop";
    static constexpr const char* PRIZE_FONT = "PrizeFont_77";
    static constexpr const char* WIN_FONT = "PrizeFont_Win_77";
    static constexpr double MULTIPLIER_TIME_SCALE = 0.5;
    static constexpr double TRAIL_TIME = 0.25;

    // With the large flag (true or false) the tile returns to its plain look; the flag's value
    // changes nothing else.
    void setPrize(double value, std::optional<bool> largePrize = std::nullopt) override;
    // The multiplier's skin only; the running animation goes on.
    void setMultiplier(double value) override;
    // Only the win sparks, when the skin is not the base one.
    void brimblePrize(const std::string& anim, const std::string& skin = BASE_SKIN) override;
    void burstPrize() override;
    // The trail flies from the orb to its place on the tile, emitting all the way.
    void trailParticles();

    std::string trailId() const { return "TrailParticle" + std::to_string(index()); }
    const std::shared_ptr<DisplayObject>& trail() const { return trail_; }
    const std::shared_ptr<DisplayObject>& sparkle() const { return sparkle_; }
    const std::shared_ptr<DisplayObject>& orb() const { return orb_; }

    static ReflectClass reflectClass();

protected:
    void takeParts() override;

private:
    // The burst's end: the paying loop.
    void prizeLoops();
    void setLabelFont(const std::string& font);

    std::shared_ptr<DisplayObject> trail_;
    std::shared_ptr<DisplayObject> sparkle_;
    std::shared_ptr<DisplayObject> orb_;
    // The skin this tile last gave the backing.
    std::string skin_;
    Connection payDone_;
};

}  // namespace lumi
