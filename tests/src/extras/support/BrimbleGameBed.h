/*
 * Builds a theme bundle as JSON text in memory, opens the game view on it and lets a test drive
 * play by hand. The recording skeletons, the emitters and the animation manager append to one
 * shared log, which a test reads back by prefix through `logged`. The constructor registers the
 * classes and factories that `openGame` relies on. The layout and tuning members are read while
 * `openGame` builds the bundle, so a test changes them before that call. Afterwards a test presses
 * play, supplies an answer and steps the two clocks until the state it waits for is reached.
 */
#pragma once

// The charge-meter game on its own: machine 7 ("Lucky Reels") with the bar's stand-in, the
// real payout frame, the spin bed's slots service, player (table 44, 1,000,000 chips, a line
// bet of 100), bank, pop-up queue, promotions and named signals. The theme's bundle holds the
// meter "Charge" (a recording skeleton whose mask starts 30 high), the flare, three tiles with
// every part (their label the real odometer) unless `tiles` says fewer or `largeBackings` is
// off, the tuning values of `variables`, and animations that are plain 0.5-s tweens written to
// `brimbleLog()` as "play <name>". Skeletons write "<name> skin <s>", "<name> anim <a>" and
// "<name> loop <a>"; emitters "<name> start". Each step is a tenth of a second of the frame
// clock and of the tween clock.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "extras/context/ExtrasStartupBindings.h"
#include "extras/ui/controls/BrimblePrizeDisplayObjectContainer.h"
#include "extras/view/brimble/BrimbleTemplateView.h"
#include "platform/display/Quad.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/time/IClock.h"
#include "platform/tween/TweenClock.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/BrimbleMachineState.h"
#include "src/extras/support/RecordingAnimations.h"
#include "src/slotscreen/support/SpinFlowBed.h"

namespace lumi::testing {

// The static sits inside an inline function, so every source file that includes this header shares
// the same log. It outlives a single test, which is why the bed's constructor clears it.
inline Lines& brimbleLog() {
    static Lines lines;
    return lines;
}

class RecordingSkeleton : public ui::LayoutGroup, public ISkeletalAnimationElement {
public:
    RecordingSkeleton() {
        // The meter's mask, as the game's skeleton carries one, 30 high before the game sets it.
        auto mask = std::make_shared<Quad>(10, 1);
        mask->setHeight(30);
        setMask(mask);
    }
    void setSkin(std::string_view skin) override { note("skin", skin); }
    // Claims any animation name, so a caller that checks first still goes on to play it and the
    // request shows up in the log.
    bool hasAnimation(std::string_view) const override { return true; }
    Connection addOnComplete(Callback callback) override { return completions.add(std::move(callback)); }
    // A missing loop flag counts as false: `playAnimation("x", std::nullopt)` on "Charge" logs
    // "Charge anim x", and an explicit true logs "Charge loop x".
    void playAnimation(std::string_view animation, std::optional<bool> loop) override {
        note(loop.value_or(false) ? "loop" : "anim", animation);
    }
    // Drops the completion listeners as well as logging, so a later `complete()` reaches just
    // those added after the reset.
    void reset() override {
        completions.removeAll();
        note("reset", "");
    }
    // The same length for any name. Nothing here runs for that long or ends by itself; the end
    // comes when a test calls `complete()`.
    double getDuration(std::string_view) const override { return 1; }
    // The skeleton's animation ends.
    void complete() { completions.dispatch(); }

    Signal<> completions;

private:
    // An empty text also leaves out the space before it, so a reset is logged as "Charge reset"
    // with nothing trailing. Tests that compare whole lines depend on this.
    void note(const char* what, std::string_view text) {
        brimbleLog().push_back(name() + " " + what + (text.empty() ? "" : " " + std::string(text)));
    }
};

class RecordingEmitter : public ui::LayoutGroup, public IParticleEmitter {
public:
    void start(double) override { brimbleLog().push_back(name() + " start"); }
    void stop(bool) override { brimbleLog().push_back(name() + " stop"); }
};

class BrimbleGameBed : public SpinFlowBed {
protected:
    BrimbleGameBed() {
        brimbleLog().clear();
        for (const char* cls : {"test.Skeleton", "test.Emitter"}) {
            // A class the registry already holds is left alone, so it is not added a second time.
            if (registry->findClass(cls)) continue;
            // The builder needs the C++ type at compile time, so the name from the loop has to be
            // turned into a type by a branch.
            if (std::string(cls) == "test.Skeleton") {
                registry->add(ReflectClassBuilder<RecordingSkeleton>(cls).group(kLayoutElements).extends<ui::LayoutGroup>().constructor<>());
            } else {
                registry->add(ReflectClassBuilder<RecordingEmitter>(cls).group(kLayoutElements).extends<ui::LayoutGroup>().constructor<>());
            }
        }
        registerExtrasScreens(*factories, registry.get());
        // The tweens run on the global tween clock, the one `step` advances, so screen animations
        // move in tenths of a second along with the test.
        ScreenServices::setAnimationManagerFactory(
            [] { return std::make_unique<RecordingAnimations>(TweenClock::global(), brimbleLog()); });
        // Each signal is mapped under its name before a game exists to ask for it, and recorded so
        // that a test can see it fire.
        for (const char* name : {"HideSpinnerSignal", "SlotsPayoutFrameFinishedSignal"}) {
            auto s = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(s, name);
            record(*s, name);
        }
        // The game's tests bet 100 a play from the start.
        SlotsTemplateView::setControlsMaker([](int32_t id) {
            auto bar = std::make_shared<SlotsTemplateControlsStandIn>(id);
            bar->currentLineBet = 100;
            return bar;
        });
        state->bigPrizeMultiplierThreshold = 100;
        state->prizeMultipliers = {4, 5, 0.4};
        // The bank gets the same object that `state` points to, so a test can still change the
        // machine's state through that member after construction.
        bank->machineState = state;
    }
    // A destructor body runs before the members are destroyed, so the game is taken down while its
    // services still exist. A game that a test has already torn down is not disposed again. The
    // last frame gives work put off to the next frame a chance to run while the bed is whole.
    ~BrimbleGameBed() override {
        if (game && !game->tornDown()) {
            game->removeFromParent();
            game->dispose();
        }
        frame();
    }

    // The raw string is closed around the name, so `skeleton("Charge")` ends in `{"name":
    // "Charge"}}`. The name is not escaped and must hold no quotes or backslashes.
    std::string skeleton(const std::string& name) const {
        return R"({"cls": "test.Skeleton", "customParams": {}, "params": {"name": ")" + name + R"("}})";
    }
    // Tile 0 is named "Prize0". The name "PrizeLabel" occurs twice in a tile, once for the outer
    // group and once for the odometer two levels below it, so a lookup by that name depends on
    // where it starts.
    std::string tile(int i) const {
        const std::string label = R"({"cls": "layout.extensions.Odometer", "customParams": {}, "constructorParams": [{"value": 60}, {"value": 20}], "params": {"name": "PrizeLabel"}})";
        std::vector<std::string> parts = {
            group("PrizeLabel", group("PrizeSprite", label)), skeleton("PrizeSpot"),
            largeBackings ? skeleton("PrizeSpotLarge") : "", group("Brimble", skeleton("Lightning")),
            R"({"cls": "test.Emitter", "customParams": {}, "params": {"name": "WinSparks"}})"};
        return R"({"cls": "extras.view.BrimblePrizeDisplayObjectContainer", "customParams": {}, "params": {"name": "Prize)" +
               std::to_string(i) + R"("}, "children": [)" + join(parts) + "]}";
    }
    std::string gameLayout() const {
        // These four come first whatever the tile count; with `tiles` at 0 they are the whole
        // layout.
        std::vector<std::string> children = {group("Controls"), group("Payout"), skeleton("Charge"), skeleton("BrimbleFlare")};
        for (int i = 0; i < tiles; ++i) children.push_back(tile(i));
        return layout(join(children));
    }
    std::string animationData() const {
        std::string text;
        for (const char* name : {"OnLayoutComplete", "FadeOffPlayAgain", "FadeOnPlayAgain", "MultiplierStart", "MultiplierEnd",
                                 "OnWin", "AwardPrize", "AwardMultiplier", "OnBigWinComplete", "BounceAwardText",
                                 "ColorAwardText"}) {
            // The comma is written before each entry but the first, which keeps the text valid
            // JSON. At 0.1 s a step, a tween of 0.5 s takes about five steps.
            text += std::string(text.empty() ? "" : ", ") + "\"" + name + R"(": {"name": ")" + name +
                    R"(", "duration": 0.5, "target": "Controls", "to": {"alpha": 0.5}})";
        }
        return "{" + text + "}";
    }

    // The game laid out on "game".
    std::shared_ptr<BrimbleTemplateView> openGame() {
        std::vector<std::pair<std::string, std::string>> resources{{"Game_layout", gameLayout()},
                                                                   {"Animation", animationData()},
                                                                   {"Bangups", R"([{"soundGroup": "Small", "percentageOfBet": 1, "duration": 2}])"}};
        // Emptying `variables` leaves the resource out of the bundle altogether, which is not the
        // same as supplying an empty object.
        if (!variables.empty()) resources.emplace_back("Variables", variables);
        resources.emplace_back("Sounds", R"({"sound": {"soundList": {"lose0": {"url": "s/l0"}, "lose1": {"url": "s/l1"},
            "lose2": {"url": "s/l2"}, "lose3": {"url": "s/l3"}, "win": {"url": "s/win"}, "CantAffordSpin": {"url": "s/cant"},
            "multiplierAlarm": {"url": "s/alarm"}, "symbolLand2": {"url": "s/land"}}}})");
        // Each game its own bundle: a removed game's is still being let go.
        const std::string theme = opened++ == 0 ? std::string(THEME) : std::string(THEME) + std::to_string(opened);
        // `opened` has already been counted up when the suffix is made: the first game uses THEME
        // itself, the second THEME followed by 2. All three bundles are made ready before the view
        // is created.
        readyBundle(theme, resources);
        readyBundle("Controls", controlsResources);
        readyBundle("Payout", {{"Payout_layout", layout(quad("frame"))}});
        game = std::make_shared<BrimbleTemplateView>(SPEC_ID, theme);
        add(game);
        // Being torn down also ends the wait, so a game that fails to load is still returned and
        // the test can look at what became of it.
        frameUntil([&] { return game->isLoaded() || game->tornDown(); }, 30);
        // `stand()` dereferences the controls view, so the bar is touched only once loading has
        // succeeded.
        if (game->isLoaded()) {
            stand().currentLineBet = 100;
            if (game->localSoundManager()) game->localSoundManager()->setResourceBundles(std::nullopt);
        }
        return game;
    }
    // Seated at tournament machine 7 (10,000 starting credits) with 7,500 tournament chips, the
    // seat's payout 300 and the end an hour away.
    void seatAtTournament() {
        spec->tournament = true;
        spec->tournamentStartingCredits = 10'000;
        // The spec is altered in place first and then handed to the bank, so both the bed and the
        // bank refer to the tournament version.
        bank->spec = spec;
        bank->setState(std::string("RUNNING"));
        // The end is counted from the wall clock in milliseconds: 3,600,000 ms is one hour.
        bank->tournamentEndTime = Date{static_cast<double>(ScreenServices::clock().wallClockMs()) + 3'600'000};
        slotsPlayer->setTournamentChips(7'500);
        auto seat = std::make_shared<SlotMachinePlayer>();
        seat->setUserId("p1");
        seat->payout = 300;
        bank->syncPlayers({{"p1", seat}});
    }
    // The cast is unchecked. It holds because the constructor's controls maker builds this type,
    // and it needs an open game whose controls exist.
    SlotsTemplateControlsStandIn& stand() const {
        return static_cast<SlotsTemplateControlsStandIn&>(*game->controlsView());
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The frame runs before the tween clock moves, so code run by the frame acts on tween
            // values from the previous step.
            frame();
            TweenClock::global().advance(0.1);
        }
    }
    // The condition is tested before each step, so one that already holds costs no time. It is
    // called once more for the result and should therefore have no side effects. The default limit
    // of 200 steps is 20 s.
    template <typename F>
    bool stepUntil(F&& done, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }
    void pressPlay() { stand().spinButtonSignal().dispatch(); }
    // The bar's count-up reaches its target.
    void countUpEnds() { stand().targetReachedSignal().dispatch(); }

    static std::shared_ptr<PickGamePrize> prize(std::string type, double amount) {
        auto p = std::make_shared<PickGamePrize>();
        p->type = std::move(type);
        p->amount = amount;
        return p;
    }
    // A losing answer, or with prizes a winning one paying `bonus` through them.
    static std::shared_ptr<SlotsBetResponse> answer(std::vector<std::shared_ptr<PickGamePrize>> prizes = {},
                                                    double bonus = 0, double spin = 0) {
        auto r = std::make_shared<SlotsBetResponse>();
        r->wager = 100;
        r->payout = bonus + spin;
        // 999,900 is the starting 1,000,000 less the wager of 100. With a bonus of 500 and a spin
        // win of 100 the payout is 600 and the ending chips are 1,000,500.
        r->endingChips = 999'900 + bonus + spin;
        r->finalChips = r->endingChips;
        r->endingXp = 50;
        r->multiplier = 1;
        // The spin's own outcome is always first, even when it pays 0.
        auto plain = std::make_shared<SlotsOutcome>();
        plain->payout = spin;
        r->outcomes.push_back(plain);
        // The bonus follows as a second outcome when there are prizes. The payout above counts
        // `bonus` either way, so pass an amount and its prizes together.
        if (!prizes.empty()) {
            auto pick = std::make_shared<PickBonusGameOutcome>();
            auto stage = std::make_shared<PickStageOutcome>();
            stage->picked = std::move(prizes);
            pick->stages.push_back(stage);
            auto won = std::make_shared<SlotsOutcome>();
            won->payout = bonus;
            won->bonusResult = pick;
            r->outcomes.push_back(won);
        }
        return r;
    }
    void answerGame(const std::shared_ptr<SlotsBetResponse>& r) { answerWith(r); }
    // The sounds the game started since the last call.
    std::vector<std::string> gameSounds() {
        std::vector<std::string> names;
        if (!game || !game->localSoundManager()) return names;
        auto manager = game->localSoundManager();
        // The names are collected before anything is stopped, so the manager's list is not walked
        // while it changes. Stopping them is what keeps these sounds out of the next call's
        // result.
        for (const auto& sound : manager->playingSounds()) names.push_back(sound->name());
        for (const auto& name : names) manager->stopSoundBySoundId(name);
        return names;
    }
    // `rfind` from position 0 matches at the start of the line alone. A prefix such as "Prize1"
    // also matches "Prize10", and an empty one returns the whole log.
    Lines logged(const std::string& prefix) const {
        Lines out;
        for (const auto& line : brimbleLog())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    std::vector<double> prices() const {
        std::vector<double> out;
        for (const auto& t : game->prizes()) out.push_back(t->getPrize());
        return out;
    }
    Value context(const std::string& name) const { return game->getContextValue(name); }
    Lines reported() const {
        Lines out;
        // A report without a message still gives a line, "name: " with nothing after it.
        for (const auto& r : reports->reports) out.push_back(r.name + ": " + r.message.value_or(""));
        return out;
    }

    // The minimum and maximum charge percent are equal, which leaves no spread between them for a
    // test to allow for.
    std::string variables = R"({"ChargeTime": 0.5, "WinHeight": 200, "WinEase": "Quad.easeOut",
        "LosingChargeSounds": ["lose0", "lose1", "lose2", "lose3"], "WinningChargeSound": "win", "MaxLosingHeight": 100,
        "MinChargePercent": 0.5, "MaxChargePercent": 0.5, "ChargeEase": "Linear.ease", "ResetDuration": 0.5,
        "ResetDelay": 1, "ResetEase": "Linear.ease", "SmallestMultiplier": 2, "LightningChangeMultiplier": 3,
        "PostMultiplierDelay": 0.3, "BigWinShowDelay": 0.5})";
    int tiles = 3;
    int opened = 0;
    bool largeBackings = true;
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<BrimbleMachineState> state = std::make_shared<BrimbleMachineState>();
    std::shared_ptr<BrimbleTemplateView> game;
};

}  // namespace lumi::testing
