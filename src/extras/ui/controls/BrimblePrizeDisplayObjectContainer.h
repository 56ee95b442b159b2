#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "platform/event/Connection.h"
#include "platform/reflect/ReflectClass.h"

namespace lumi {

class DisplayObject;
class IOdometer;
class IParticleEmitter;
class ISkeletalAnimationElement;

// One prize tile of the charge-meter game: the prize value on an odometer over a skeletal
// backing (a second, larger backing for the big prizes when the layout has one), a lightning
// strike and a spark emitter. The game prices the tiles; its "AwardPrize" animation calls
// brimblePrize and burstPrize on the tile it plays on, by name.
//
// Its parts are taken by name when it reaches the stage: "PrizeLabel" (the stacking group) with
// "PrizeSprite" (the label container) holding the odometer "PrizeLabel", "PrizeSpot",
// "PrizeSpotLarge" (optional), "Lightning" inside "Brimble", and "WinSparks". A part the layout
// lacks is skipped by every operation. Its tweens run on the screen's view scheduler, its
// sounds on the screen's sound manager, and "BounceAwardText" and "ColorAwardText" are the
// screen's animations.
class BrimblePrizeDisplayObjectContainer : public controls::AnimatedDisplayObjectContainer {
public:
    static constexpr const char* CLASS_NAME = "extras.view.BrimblePrizeDisplayObjectContainer";
    static constexpr const char* DEFAULT_SKIN = "default";
    static constexpr const char* EMPTY_ANIMATION = "empty";
    static constexpr const char* MULTIPLIER_ANIMATION = "Feat_Anim";
    static constexpr const char* PAY_ANIMATION = "Pay_Anim";
    static constexpr const char* BASE_SKIN = "Base";
    static constexpr const char* LAND_SOUND = "symbolLand2";
    static constexpr uint32_t LABEL_COLOR = 0xFFFFFF;

    BrimblePrizeDisplayObjectContainer();

    void setIndex(int32_t index) { index_ = index; }
    int32_t index() const { return index_; }

    // Shows the value; with the large flag (true or false) the look is reset as well.
    virtual void setPrize(double value, std::optional<bool> largePrize = std::nullopt);
    double getPrize() const;
    // The multiplier's skin ("2X" for 2) with its looping animation on the backing in view.
    virtual void setMultiplier(double value);
    // The strike, in the skin, plays the animation once and hides when it ends; sparks fly
    // unless the skin is the base one.
    virtual void brimblePrize(const std::string& anim, const std::string& skin = BASE_SKIN);
    virtual void burstPrize();

    // The tween ids of this tile.
    std::string bounceId() const { return "BounceText" + std::to_string(index_); }
    std::string colorId() const { return "ColorText" + std::to_string(index_); }

    // The parts as found on the stage (for the themed tile and the tests).
    const std::shared_ptr<DisplayObject>& labelContainer() const { return labelContainer_; }
    const std::shared_ptr<IOdometer>& label() const { return label_; }
    const std::shared_ptr<ISkeletalAnimationElement>& backing() const { return backing_; }
    const std::shared_ptr<ISkeletalAnimationElement>& largeBacking() const { return largeBacking_; }
    const std::shared_ptr<ISkeletalAnimationElement>& strike() const { return strike_; }
    const std::shared_ptr<IParticleEmitter>& sparks() const { return sparks_; }
    // The backing in view: the backing when visible, else the large one.
    std::shared_ptr<ISkeletalAnimationElement> visibleBacking() const;

    // A multiplier as the skins and texts write it: 2 as "2", 1.5 as "1.5".
    static std::string multiplierText(double value);

    // The layout element with the operations the animations call.
    static ReflectClass reflectClass();

protected:
    // Takes the parts; the themed tile takes its own after this.
    virtual void takeParts();
    void playOnScreen(const std::string& animation, const std::shared_ptr<DisplayObject>& target,
                      const std::string& trackId);
    void killTween(const std::string& id);

private:
    int32_t index_ = 0;
    std::shared_ptr<DisplayObject> labelContainer_;
    std::shared_ptr<IOdometer> label_;
    std::shared_ptr<ISkeletalAnimationElement> backing_;
    std::shared_ptr<ISkeletalAnimationElement> largeBacking_;
    std::shared_ptr<ISkeletalAnimationElement> strike_;
    std::shared_ptr<IParticleEmitter> sparks_;
    Connection strikeDone_;
};

}  // namespace lumi
