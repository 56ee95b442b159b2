/*
 * Runs the payout frame and its mediator with probes in place of the emitter, the skeletons, the
 * odometer and the rating service, so a test can see what a win sets off. The constructor
 * registers the probe classes and maps the services; makeFrame builds the view, and openFrame also
 * puts it on the stage and waits for its layout. A test then calls request, plays the user with
 * touchCatcher or dispatchOn, and ends the hide with finishHide. Results gather in played for
 * animations, in heard for signals and completions, and in the probes' counters.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAppRatingService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "core/util/DeviceProfile.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/Tween.h"
#include "screen/util/AnimationManager.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/service/ISlotsService.h"
#include "src/server/support/KeepAliveSlots.h"
#include "slotscreen/mediator/slots/SlotsTemplatePayoutFrameMediator.h"
#include "slotscreen/view/slots/SlotsTemplateControlsStandIn.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {

// Keeps the amounts of the reported big wins in call order and ignores the other rating events.
class RatingProbe : public IAppRatingService {
public:
    void initialize() override {}
    void onBigWin(double amount) override { bigWins.push_back(amount); }
    void onLevelUp(int32_t) override {}
    void onTournamentWin(int32_t) override {}
    void onPurchase() override {}
    void remindLater() override {}
    void turnOff() override {}
    std::vector<double> bigWins;
};

// Being a Sprite lets the layout place it, and being an IParticleEmitter lets the frame drive it.
// It counts the calls and drops their arguments.
class EmitterProbe : public Sprite, public IParticleEmitter {
public:
    void start(double) override { ++starts; }
    void stop(bool) override { ++stops; }
    int starts = 0;
    int stops = 0;
};

// Has no playback: it claims to know whatever animation it is asked for, gives it a length of 0
// and drops the completion callback, so code that waits for a completion from it gets none. A test
// can read the last skin set and the number of resets.
class SkeletonProbe : public Sprite, public ISkeletalAnimationElement {
public:
    void setSkin(std::string_view name) override { skin = name; }
    bool hasAnimation(std::string_view) const override { return true; }
    Connection addOnComplete(Callback) override { return {}; }
    void playAnimation(std::string_view, std::optional<bool>) override {}
    void reset() override { ++resets; }
    double getDuration(std::string_view) const override { return 0; }
    std::string skin;
    int resets = 0;
};

// Animations that play for 1 s of the tween clock and write their names down (each definition
// carries its own name).
class NamedAnimations : public AnimationManager {
public:
    // Holds a reference to the caller's list, which must therefore be alive whenever an animation
    // is created.
    explicit NamedAnimations(std::vector<std::string>& played) : played_(played) {}

protected:
    std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget&, const Value&,
                                               IEvaluator*) override {
        // The name is noted when the animation is created, not when it ends. A definition without
        // a text "name" is noted as "?".
        played_.emplace_back(definition["name"].asString().value_or("?"));
        // The tween has no target and default settings, so it just takes up its second on the
        // clock.
        return Tween::make({}, 1, TweenVars());
    }

private:
    std::vector<std::string>& played_;
};

// The payout frame of machine 7 on "game" with its mediator, before a stand-in control bar:
// "Payout_layout" holds "popup" (with "dismiss"), "spray" (with the emitter "coins"), the
// odometer "WinAmount", "MysteryJackpotChestTarget" at (120, 45), the skeletons "Jackpot" and
// "BigWins", "MysteryJackpotButton" and the three open-graph controls; the animations are
// those the frame knows, less the ones a test leaves out. The keep-alive, the rating hook, the
// statistics and the two named signals are the bed's.
class PayoutFrameBed : public SlotScreenBed {
protected:
    // Each name is used twice in the resource: as the key of the animation and as the "name"
    // inside its definition, which NamedAnimations writes down.
    static constexpr const char* ANIMATIONS[] = {
        "ShowBigWin",           "HideBigWin",        "ShowProgressiveJackpot",  "HideProgressiveJackpot",
        "ShowMysteryJackpot",   "HideMysteryJackpot", "ShowMysteryJackpotChest", "HideMysteryJackpotChest",
        "DisableJackpot"};

    PayoutFrameBed() {
        // The names given here must equal the cls texts in payoutLayout, and the classes must be
        // registered before that layout is built.
        registry->add(ReflectClassBuilder<FakeOdometer>("test.Odometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        registry->add(ReflectClassBuilder<EmitterProbe>("test.Emitter").group(kLayoutElements).extends<Sprite>().constructor<>());
        registry->add(ReflectClassBuilder<SkeletonProbe>("test.Skeleton").group(kLayoutElements).extends<Sprite>().constructor<>());
        mediatorMap.map<SlotsTemplatePayoutFrameView, SlotsTemplatePayoutFrameMediator>();
        injector->mapInstance<ISlotsService>(slots);
        injector->mapInstance<IAppRatingService>(rating);
        injector->mapInstance<BaseSignal>(finished, "SlotsPayoutFrameFinishedSignal");
        // Mapped as BaseSignal although the object is a ShowPaytableSignal, so it is found by
        // asking for the base type with this name.
        injector->mapInstance<BaseSignal>(paytable, "ShowPaytableSignal");
        finished->add([this](const ValueList&) { heard.push_back("finished"); });
        // The first value is read without a check and cut to a whole number: a dispatch with 7
        // gives "paytable 7".
        paytable->add([this](const ValueList& v) { heard.push_back("paytable " + std::to_string(static_cast<int>(*v[0].asNumber()))); });
    }

    // The params text is pasted in right after the name, so it must be empty or begin with a
    // comma. For "test.Emitter" and "coins" the result is {"cls": "test.Emitter", "customParams":
    // {}, "params": {"name": "coins"}}.
    static std::string element(const std::string& cls, const std::string& name, const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "customParams": {}, "params": {"name": ")" + name + "\"" + params + "}}";
    }
    // The nesting decides how a control is looked up: "coins" sits inside "spray" and is asked for
    // as "spray.coins", while those on the top level go by their bare name.
    std::string payoutLayout() const {
        return layout(join({group("popup", quad("dismiss")), group("spray", element("test.Emitter", "coins")),
                            element("test.Odometer", "WinAmount"),
                            box("MysteryJackpotChestTarget", 4, 4, R"(, "x": 120, "y": 45)"),
                            element("test.Skeleton", "Jackpot"), element("test.Skeleton", "BigWins"),
                            quad("MysteryJackpotButton"), quad("openGraphButtonGroup"), quad("okFeedCloseButton"),
                            quad("sendFeedTextGroup")}));
    }
    std::string animations() const {
        std::vector<std::string> entries;
        for (const char* name : ANIMATIONS) {
            // With "HideBigWin" in the list, eight of the nine animations remain.
            if (std::find(without.begin(), without.end(), name) != without.end()) continue;
            entries.push_back("\"" + std::string(name) + R"(": {"name": ")" + name + "\"}");
        }
        return "{" + join(entries) + "}";
    }

    // The slot screen's bed holds a plain "Payout" bundle; the frame of these tests is named
    // after a bundle of its own.
    static constexpr const char* BUNDLE = "PayoutTest";
    // Builds the frame without putting it on the stage, so a test can still change it before it
    // loads. The list of animations to leave out must be filled before this call, because the
    // animation text is made here.
    std::shared_ptr<SlotsTemplatePayoutFrameView> makeFrame() {
        readyBundle(BUNDLE, {{"Payout_layout", payoutLayout()}, {"Animation", animations()}});
        payout = std::make_shared<SlotsTemplatePayoutFrameView>(SPEC_ID, controlBar);
        payout->setName(BUNDLE);
        // Set before the frame goes on the stage, so that animations it starts from then on are
        // created by the recording manager.
        payout->setAnimationManager(std::make_unique<NamedAnimations>(played));
        return payout;
    }
    // The frame on the stage, its layout built.
    std::shared_ptr<SlotsTemplatePayoutFrameView> openFrame() {
        makeFrame();
        add(payout);
        frameUntil([&] { return payout->isLoaded(); }, 20);
        return payout;
    }
    // A request with this completion written to `heard`.
    void request(double amount, bool bigWin = true, bool mystery = false, double progressive = 0, int32_t tier = 1,
                 bool autoSpin = false, std::string winType = "singleSpin") {
        // The completion is written to the same list as the two signals, so a test can see which
        // came first.
        payout->initPayoutFrameAndPlay(amount, bigWin, mystery, progressive, tier, autoSpin, std::move(winType), Value(),
                                       [this] { heard.push_back("complete"); });
    }
    // One touch on the catcher that ends.
    void touchCatcher() {
        const auto& catcher = payout->touchArea();
        Touch touch(1, TouchPhase::Ended, Point{5, 5});
        // No hit test runs here, so the target is set by hand. The touch arrives as Ended with no
        // Began before it.
        touch.setTarget(catcher);
        TouchEvent event({touch});
        catcher->dispatchEvent(event);
    }
    // The control must exist in the layout, as the result of the lookup is dereferenced without a
    // check.
    void dispatchOn(const char* control, const char* type) { payout->getControl(control)->dispatchEventWith(type); }
    // Completes the hide animation as its tween would.
    void finishHide() {
        // Completes "HideBigWin" by name without moving the tween clock on; the other hide
        // animations are not touched. Nothing happens if the view has no process manager.
        if (const auto& scheduler = payout->viewProcessManager()) scheduler->completeTween("HideBigWin", false);
    }
    bool popupShown() { return payout->getControl("popup")->visible(); }
    // The cast to a reference throws std::bad_cast when the control is of another class, so a
    // wrong layout entry does not go unnoticed.
    SkeletonProbe& skeleton(const char* name) { return dynamic_cast<SkeletonProbe&>(*payout->getControl(name)); }
    EmitterProbe& emitterProbe() { return dynamic_cast<EmitterProbe&>(*payout->getControl("spray.coins")); }
    std::vector<std::string> stats() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match just the start of a line, so this is a
        // prefix test: "stat Viral" further inside a line does not count.
        for (const auto& line : bed.bed.log.lines)
            if (line.rfind("stat Viral", 0) == 0) out.push_back(line);
        return out;
    }

    // The frame gets this same object in makeFrame, so a test can set up or inspect here the bar
    // that the frame works with.
    std::shared_ptr<SlotsTemplateControlsStandIn> controlBar = std::make_shared<SlotsTemplateControlsStandIn>(SPEC_ID);
    std::shared_ptr<KeepAliveSlots> slots = std::make_shared<KeepAliveSlots>();
    std::shared_ptr<RatingProbe> rating = std::make_shared<RatingProbe>();
    std::shared_ptr<BaseSignal> finished = std::make_shared<BaseSignal>("SlotsPayoutFrameFinishedSignal");
    std::shared_ptr<ShowPaytableSignal> paytable = std::make_shared<ShowPaytableSignal>();
    // Null until makeFrame or openFrame is called; the helpers above that use the frame need one
    // of them first.
    std::shared_ptr<SlotsTemplatePayoutFrameView> payout;
    std::vector<std::string> without;
    std::vector<std::string> played;
    std::vector<std::string> heard;
};

}  // namespace lumi::testing
