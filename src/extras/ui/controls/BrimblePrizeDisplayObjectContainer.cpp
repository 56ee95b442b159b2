/*
 * Drives a prize spot assembled from named layout children: a number label, an ordinary and an
 * optional large backing, a strike animation and sparks. The parts are looked up when the
 * container reaches the stage, and the other methods work with whichever were found. setPrize with
 * a size puts the spot back to its resting look; setMultiplier and burstPrize then play on the
 * backing that setPrize left visible. The bounce and colour tweens are tracked under ids so that a
 * reset or a replay can stop them.
 */
#include "extras/ui/controls/BrimblePrizeDisplayObjectContainer.h"

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/IColorable.h"
#include "platform/event/Event.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/Animation.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {
namespace {

// The first descendant of that name, depth first; none without a container.
std::shared_ptr<DisplayObject> findBelow(const std::shared_ptr<DisplayObject>& root, std::string_view name) {
    // The root's own name is not tested. Direct children are all checked before any of them is
    // searched, so a direct match wins over a deeper one under an earlier sibling.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
    if (!container) return nullptr;
    for (const auto& child : container->children()) {
        if (child && child->name() == name) return child;
    }
    for (const auto& child : container->children()) {
        if (auto found = findBelow(child, name)) return found;
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> asObject(const std::shared_ptr<ISkeletalAnimationElement>& element) {
    return std::dynamic_pointer_cast<DisplayObject>(element);
}

// Skin "default", animation "empty".
void resetBacking(const std::shared_ptr<ISkeletalAnimationElement>& backing) {
    if (!backing) return;
    backing->setSkin(BrimblePrizeDisplayObjectContainer::DEFAULT_SKIN);
    backing->playAnimation(BrimblePrizeDisplayObjectContainer::EMPTY_ANIMATION, std::nullopt);
}

void setShown(const std::shared_ptr<ISkeletalAnimationElement>& element, bool shown) {
    // Does nothing for a null element or one that is not a display object.
    if (auto object = asObject(element)) object->setVisible(shown);
}

}  // namespace

std::string BrimblePrizeDisplayObjectContainer::multiplierText(double value) {
    std::string text = std::to_string(value);
    // Whole multipliers read without decimals ("2"); others keep theirs, trailing zeros dropped.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

BrimblePrizeDisplayObjectContainer::BrimblePrizeDisplayObjectContainer() {
    // After the container's own arrival handling, which was subscribed first.
    addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        // Arrival events that have another object as target are ignored, so the parts are looked
        // up only for the container's own arrival.
        if (e.target() == this) takeParts();
    });
}

// The name "PrizeLabel" is used twice, for an outer stack and for the odometer inside its
// "PrizeSprite", so the search has to go down step by step; one search from the top could return
// the outer one. A part that is missing or of another type stays null.
void BrimblePrizeDisplayObjectContainer::takeParts() {
    auto self = sharedFromThis();
    auto stack = findBelow(self, "PrizeLabel");
    labelContainer_ = stack ? findBelow(stack, "PrizeSprite") : nullptr;
    label_ = std::dynamic_pointer_cast<IOdometer>(labelContainer_ ? findBelow(labelContainer_, "PrizeLabel") : nullptr);
    backing_ = std::dynamic_pointer_cast<ISkeletalAnimationElement>(findBelow(self, "PrizeSpot"));
    largeBacking_ = std::dynamic_pointer_cast<ISkeletalAnimationElement>(findBelow(self, "PrizeSpotLarge"));
    auto brimble = findBelow(self, "Brimble");
    strike_ = std::dynamic_pointer_cast<ISkeletalAnimationElement>(brimble ? findBelow(brimble, "Lightning") : nullptr);
    sparks_ = std::dynamic_pointer_cast<IParticleEmitter>(findBelow(self, "WinSparks"));
}

void BrimblePrizeDisplayObjectContainer::setPrize(double value, std::optional<bool> largePrize) {
    if (label_) label_->setValue(value);
    // Without a size only the number changes; backings, colours and running animations are left
    // alone.
    if (!largePrize) return;
    // The tweens must stop before colour and scale are restored, or a running one could write over
    // the restored values on its next step.
    killTween(bounceId());
    killTween(colorId());
    resetBacking(backing_);
    if (auto colorable = std::dynamic_pointer_cast<IColorable>(label_)) colorable->setColor(LABEL_COLOR);
    if (labelContainer_) labelContainer_->setScale(1);
    if (largeBacking_) {
        resetBacking(largeBacking_);
        setShown(largeBacking_, *largePrize);
        setShown(backing_, !*largePrize);
    } else {
        // With no large backing the ordinary one serves both sizes, even when largePrize is true.
        setShown(backing_, true);
    }
}

// The label is the only store of the prize, so a value set while there is no label is not
// remembered.
double BrimblePrizeDisplayObjectContainer::getPrize() const { return label_ ? label_->value() : 0; }

// The ordinary backing is chosen when it is visible or has no large counterpart, otherwise the
// large one, whose own visibility is not checked. Null only when neither exists.
std::shared_ptr<ISkeletalAnimationElement> BrimblePrizeDisplayObjectContainer::visibleBacking() const {
    const auto object = asObject(backing_);
    if (backing_ && (!largeBacking_ || (object && object->visible()))) return backing_;
    return largeBacking_ ? largeBacking_ : backing_;
}

void BrimblePrizeDisplayObjectContainer::setMultiplier(double value) {
    auto target = visibleBacking();
    if (!target) return;
    // The skin name is built from the number: 2 selects "2X" and 2.5 selects "2.5X".
    target->setSkin(multiplierText(value) + "X");
    target->playAnimation(MULTIPLIER_ANIMATION, true);
}

void BrimblePrizeDisplayObjectContainer::brimblePrize(const std::string& anim, const std::string& skin) {
    if (strike_) {
        // The strike holds this listener, so a strong pointer in it would keep the strike alive
        // through itself.
        std::weak_ptr<ISkeletalAnimationElement> weak = strike_;
        // Dropping the previous listener keeps a repeated strike from collecting several
        // completion handlers.
        strikeDone_.disconnect();
        strikeDone_ = strike_->addOnComplete([weak] {
            auto strike = weak.lock();
            if (!strike) return;
            setShown(strike, false);
            // Resetting drops this listener too.
            strike->reset();
        });
        strike_->setSkin(skin);
        setShown(strike_, true);
        strike_->playAnimation(anim, false);
    }
    // Sparks do not depend on the strike being present; only a skin other than the base one starts
    // them.
    if (skin != BASE_SKIN && sparks_) sparks_->start(0);
}

void BrimblePrizeDisplayObjectContainer::burstPrize() {
    auto view = screen();
    if (view && view->localSoundManager()) view->localSoundManager()->playSoundFromList(LAND_SOUND);
    if (auto target = visibleBacking()) target->playAnimation(PAY_ANIMATION, false);
    playOnScreen("BounceAwardText", labelContainer_, bounceId());
    playOnScreen("ColorAwardText", std::dynamic_pointer_cast<DisplayObject>(label_), colorId());
}

// The returned animation is registered under trackId, which is how setPrize can later stop it.
// Without a scheduler it still plays but is not tracked.
void BrimblePrizeDisplayObjectContainer::playOnScreen(const std::string& animation,
                                                      const std::shared_ptr<DisplayObject>& target,
                                                      const std::string& trackId) {
    auto view = screen();
    if (!view || !target) return;
    auto scheduler = view->viewProcessManager();
    // A replay replaces the running one without its callbacks.
    if (scheduler) scheduler->killTween(trackId);
    auto played = view->playAnimation(animation, target);
    if (played && scheduler) scheduler->addTween(trackId, played);
}

void BrimblePrizeDisplayObjectContainer::killTween(const std::string& id) {
    auto view = screen();
    if (view && view->viewProcessManager()) view->viewProcessManager()->killTween(id);
}

ReflectClass BrimblePrizeDisplayObjectContainer::reflectClass() {
    using T = BrimblePrizeDisplayObjectContainer;
    return ReflectClassBuilder<T>(CLASS_NAME)
        .group(kLayoutElements)
        .extends<controls::AnimatedDisplayObjectContainer>()
        .constructor<>()
        .operation("setIndex", [](T& t, int32_t index) { t.setIndex(index); })
        .operation("setPrize", [](T& t, double value, std::optional<bool> large) { t.setPrize(value, large); })
        .operation("getPrize", [](const T& t) { return t.getPrize(); })
        .operation("setMultiplier", [](T& t, double value) { t.setMultiplier(value); })
        .operation("brimblePrize", [](T& t, std::string anim, std::optional<std::string> skin) {
            // A call that leaves out the skin gets the base one and therefore no sparks.
            t.brimblePrize(anim, skin.value_or(BASE_SKIN));
        })
        .operation("burstPrize", [](T& t) { t.burstPrize(); })
        .build();
}

}  // namespace lumi
