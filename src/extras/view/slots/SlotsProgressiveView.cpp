/*
 * Feeds the jackpot counters and turns a qualifying or non-qualifying bet into light, colour and
 * tool-tip animations. The spec found at post-construction decides the layout, and the completed
 * layout yields odometers, labels, counters and colour blends in vectors that share the tier as
 * index. Touches and the eligibility calls meet in three fields: whether the bet qualifies,
 * whether a tip is up and what the next touch does. Layout animations go through play, tracked by
 * name on the view's scheduler, while font colours blend per tier through a small reflected
 * adapter.
 */
#include "extras/view/slots/SlotsProgressiveView.h"

#include <cmath>
#include <utility>

#include "controls/animations/util/ColorAnimation.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "lobby/util/ProgressiveOdometer.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontStylesSet.h"
#include "platform/ui/Label.h"
#include "platform/value/Object.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {
namespace {

// A tier odometer's font colour as the colour blend reads and writes it.
class OdometerFontColor {
public:
    // The label is held weakly so that a running blend does not keep it alive; once it is gone,
    // reads give black and writes do nothing.
    explicit OdometerFontColor(std::weak_ptr<ui::Label> label) : label_(std::move(label)) {}
    RgbColor color() const {
        auto label = label_.lock();
        return label ? RgbColor(label->fontStyles()->format().color) : RgbColor(0);
    }
    // The style is copied, changed in its colour alone and set back, so the rest of the format
    // stays. The mask keeps the low 24 bits: 0xFF740000 is stored as 0x740000.
    void setColor(RgbColor rgb) {
        auto label = label_.lock();
        if (!label) return;
        ui::TextStyle style = label->fontStyles()->format();
        style.color = rgb.value & 0xFFFFFF;
        label->fontStyles()->setFormat(style);
        label->invalidate(ui::Invalidation::STYLES);
    }

private:
    std::weak_ptr<ui::Label> label_;
};

// Built once, on first use, then shared by every banner. blendTier wraps the adapter with it and
// also hands it to the blend, which gets at the label through the reflected "color" property.
const std::shared_ptr<const ReflectRegistry>& fontColorRegistry() {
    static const std::shared_ptr<const ReflectRegistry> registry = [] {
        auto r = std::make_shared<ReflectRegistry>();
        r->add(ReflectClassBuilder<OdometerFontColor>("extras.OdometerFontColor")
                   .property<RgbColor>("color", &OdometerFontColor::color, &OdometerFontColor::setColor));
        return r;
    }();
    return registry;
}

std::string tierName(std::size_t tier) { return "Tier_" + std::to_string(tier) + "_Progressive"; }

}  // namespace

SlotsProgressiveView::SlotsProgressiveView(int32_t specId) : specId_(specId) {
    setName(NAME);
    setLayoutName(ONE_TIER_LAYOUT);
    _showActivity = false;
}

SlotsProgressiveView::~SlotsProgressiveView() {
    for (const auto& counter : counters_) counter->kill();
}

std::string SlotsProgressiveView::layoutFor(int32_t tiers) {
    return tiers > 1 ? "Progressives_" + std::to_string(tiers) + "Tier_layout" : std::string(ONE_TIER_LAYOUT);
}

void SlotsProgressiveView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(specs_);
    in.fill(progressives_);
}

// The spec lookup and the choice of layout happen once, before the base step, and need inject to
// have filled specs_. With no spec the one-tier layout from the constructor stays.
void SlotsProgressiveView::postConstruct() {
    if (!postConstructed_) {
        postConstructed_ = true;
        if (specId_ != NO_SPEC && specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
        if (spec_) setLayoutName(layoutFor(spec_->progressiveTiers));
    }
    BaseLayoutView::postConstruct();
}

void SlotsProgressiveView::dispose() {
    BaseLayoutView::dispose();
    for (const auto& counter : counters_) counter->kill();
}

void SlotsProgressiveView::layoutComplete() {
    takeTiers();
    if (auto minimum = std::dynamic_pointer_cast<IOdometer>(getControl("MinimumBetOdometer", true)); minimum && spec_) {
        if (std::isfinite(spec_->minProgressiveBet)) minimum->force(spec_->minProgressiveBet);
    }
    if (auto button = getControl("Button", true)) {
        std::weak_ptr<EventDispatcher> weak = weak_from_this();
        listenerManager().addEventListener<TouchEvent>(*button, TouchEvent::TOUCH, [weak](TouchEvent& event) {
            if (auto self = std::static_pointer_cast<SlotsProgressiveView>(weak.lock())) self->onTouch(event);
        });
    }
}

// Walks Tier_0_Progressive, Tier_1_Progressive and so on until a name has no odometer, so the
// layout's tier names must have no gap. With three odometers and a spec whose tier 1 is null, tier
// 0 gets a counter and tier 1 is skipped; at tier 2 the single counter made no longer equals the
// index, so that tier is skipped too.
void SlotsProgressiveView::takeTiers() {
    const std::size_t specified = spec_ ? spec_->progressives.size() : 0;
    for (std::size_t i = 0;; ++i) {
        auto control = getControl(tierName(i), true);
        auto odometer = std::dynamic_pointer_cast<IOdometer>(control);
        if (!odometer) break;
        odometer->setText(ProgressiveOdometer::NO_DATA_TEXT);
        odometers_.push_back(odometer);
        // A null is stored when the odometer is not a label, to keep both vectors in step.
        labels_.push_back(std::dynamic_pointer_cast<ui::Label>(control));
        // Odometers beyond the spec's tiers keep showing "JACKPOT", with no counter.
        // A tier without its spec ends the counters, so that a counter's index stays its tier's.
        if (i >= specified || counters_.size() != i || !spec_->progressives[i]) continue;
        auto counter = std::make_shared<ProgressiveOdometer>(odometer, specId_, spec_->progressives[i], static_cast<int32_t>(i));
        counter->setProcessManager(viewProcessManager());
        counter->setSlotsProgressiveService(progressives_);
        counter->sync();
        counters_.push_back(counter);
    }
    // One empty blend slot per odometer, with or without a counter, since colouring covers them
    // all.
    colors_.resize(odometers_.size());
}

void SlotsProgressiveView::onTouch(TouchEvent& event) {
    auto button = getControl("Button", true);
    const auto touch = button ? event.getTouch(button.get()) : std::nullopt;
    if (touch && (touch->phase() == TouchPhase::Began || touch->phase() == TouchPhase::Hover)) runTouchAction();
}

void SlotsProgressiveView::runTouchAction() {
    switch (touchAction_) {
        case TouchAction::ShowEligible:
            showEligible();
            break;
        case TouchAction::ShowNotEligible:
            showNotEligible();
            break;
        case TouchAction::Nothing:
            break;
    }
}

// Both names are killed first so that a show and its hide do not run side by side. Adding the new
// tween under its name is what lets a later call find and kill it.
void SlotsProgressiveView::play(const std::string& name, const std::string& opposite, std::function<void()> completed) {
    auto scheduler = viewProcessManager();
    if (!scheduler) return;
    scheduler->killTween(name);
    scheduler->killTween(opposite);
    auto played = playAnimation(name);
    if (!played) return;
    if (completed) {
        std::weak_ptr<EventDispatcher> weak = weak_from_this();
        played->setCallback(TweenEvent::Complete, [weak, completed](Animation&, const ValueList&) {
            // The tips pass functions that capture a plain this, so they are called only while the
            // banner lives.
            if (weak.lock()) completed();
        });
    }
    scheduler->addTween(name, played);
}

// The opposite tip goes first because hiding clears tipUp_, which the show then sets. The light
// comes last: with the tip up it leaves the touch action at Nothing, and it sets eligible_, which
// hideEligible reads when the tip completes, so the action then stays Nothing.
void SlotsProgressiveView::onEligible() {
    hideNotEligible();
    showEligible();
    showLight();
}

// hideEligible may still see the old eligible_ here, but showNotEligible then sets the action to
// Nothing and hideLight clears the flag. When the tip completes, hideNotEligible gives
// ShowNotEligible, so a touch can bring the tip back.
void SlotsProgressiveView::onNotEligible() {
    hideEligible();
    showNotEligible();
    hideLight();
}

// With no tip up this arms a touch to open the eligible tip; while one is up the touch stays off,
// so it cannot restart the animation.
void SlotsProgressiveView::showLight() {
    touchAction_ = tipUp_ ? TouchAction::Nothing : TouchAction::ShowEligible;
    eligible_ = true;
    play("ShowJackpotLight", "HideJackpotLight");
    colorCounters(true);
}

void SlotsProgressiveView::hideLight() {
    touchAction_ = tipUp_ ? TouchAction::Nothing : TouchAction::ShowNotEligible;
    eligible_ = false;
    play("HideJackpotLight", "ShowJackpotLight");
    colorCounters(false);
}

void SlotsProgressiveView::showNotEligible() {
    tipUp_ = true;
    touchAction_ = TouchAction::Nothing;
    play("OnShowNotEligibleToolTip", "OnHideNotEligibleToolTip", [this] { hideNotEligible(); });
}

void SlotsProgressiveView::hideNotEligible() {
    tipUp_ = false;
    touchAction_ = eligible_ ? TouchAction::ShowEligible : TouchAction::ShowNotEligible;
    play("OnHideNotEligibleToolTip", "OnShowNotEligibleToolTip");
}

void SlotsProgressiveView::showEligible() {
    tipUp_ = true;
    touchAction_ = TouchAction::Nothing;
    play("OnShowEligibleToolTip", "OnHideEligibleToolTip", [this] { hideEligible(); });
}

void SlotsProgressiveView::hideEligible() {
    tipUp_ = false;
    touchAction_ = eligible_ ? TouchAction::Nothing : TouchAction::ShowNotEligible;
    play("OnHideEligibleToolTip", "OnShowEligibleToolTip");
}

void SlotsProgressiveView::colorCounters(bool bright) {
    for (std::size_t i = 0; i < odometers_.size(); ++i) {
        // Tier 0 goes between 0x740000 and 0xFF0000, the others between 0x878787 and 0xFFFFFF.
        const uint32_t target = i == 0 ? (bright ? TOP_BRIGHT : TOP_DIM) : (bright ? OTHER_BRIGHT : OTHER_DIM);
        blendTier(i, target);
    }
}

void SlotsProgressiveView::blendTier(std::size_t tier, uint32_t target) {
    if (tier >= colors_.size()) return;
    // The running blend ends where it was going, without its completion.
    if (auto running = std::exchange(colors_[tier], nullptr)) running->complete(true);
    const auto& label = labels_[tier];
    if (!label) return;
    const ReflectResult colorable = fontColorRegistry()->wrap(std::make_shared<OdometerFontColor>(label));
    if (!colorable.ok()) return;
    auto settings = Object::make();
    settings->set("colorable", colorable.value());
    settings->set("color", Value(target));
    settings->set("duration", Value(COLOR_SECONDS));
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    // The completion has to know its own blend, but the blend is built from the settings that
    // contain the completion. This shared holder breaks the circle: it is filled after
    // construction, and weakly, so the blend does not own itself.
    auto done = std::make_shared<std::weak_ptr<ColorAnimation>>();
    settings->set("onComplete", Value(std::make_shared<FunctionValue>([weak, tier, done](std::span<const Value>) {
        auto self = std::static_pointer_cast<SlotsProgressiveView>(weak.lock());
        // The slot is cleared only while it still holds this blend, so a late completion cannot
        // drop the one that replaced it.
        if (self && tier < self->colors_.size() && self->colors_[tier] == done->lock()) self->colors_[tier].reset();
        return Value();
    })));
    auto blend = std::make_shared<ColorAnimation>(Value(settings), viewProcessManager(), fontColorRegistry());
    *done = blend;
    colors_[tier] = blend;
}

std::shared_ptr<ColorAnimation> SlotsProgressiveView::colorAnimation(std::size_t tier) const {
    return tier < colors_.size() ? colors_[tier] : nullptr;
}

// The name is also passed as its opposite, so a winner restarts its own tween and leaves a running
// reset alone, whereas a reset does kill the winner.
void SlotsProgressiveView::playWinner(int32_t tier) {
    const std::string name = "OnTier_" + std::to_string(tier) + "_Winner";
    play(name, name);
}

void SlotsProgressiveView::resetWinner(int32_t tier) {
    play("OnTier_" + std::to_string(tier) + "_Reset", "OnTier_" + std::to_string(tier) + "_Winner");
    // A tier without a counter only plays its animation.
    if (tier >= 0 && static_cast<std::size_t>(tier) < counters_.size()) counters_[static_cast<std::size_t>(tier)]->resetForWin();
}

}  // namespace lumi
