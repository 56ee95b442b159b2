/*
 * Opens the pick bonus game on a layout generated from the very result it is to play, then lets a
 * test touch items and decide when their animations end. `open` wraps the result in a slots
 * outcome, makes the screen through the factories and waits for it to load. What the items, the
 * bar and the screen animations do goes to `pickLog()`, while the items' completion callbacks wait
 * in `pickPending()` until `completeItems` runs them. `board` describes the layout and is read
 * during `open`, so it has to be set first.
 */
#pragma once

// The pick bonus game on its own: the screen made by its class name with the four bonus-game
// arguments, paired with its controller, on "game". Its items are recording containers that
// play "Enable", "Disable", "RevealPick" and "RevealUnpicked" (each written to `log` as
// "<item> <animation>") and complete when the test says so, or on the next step with
// `autoComplete`. The screen's animations are plain tweens of 0.5 s, each written to `log` as
// "play <name>"; the bar, when there is one, writes its calls as "bar <call> <amount>".
// Frames are a tenth of a second.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/record/FunctionValue.h"
#include "core/signals/BaseSignal.h"
#include "core/view/DisplayFactories.h"
#include "extras/context/ExtrasStartupBindings.h"
#include "extras/mediator/slots/SlotsTemplatePickGameMediator.h"
#include "extras/view/slots/SlotsTemplatePickGameView.h"
#include "platform/display/TouchEvent.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/util/IAnimatedContainer.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsClasses.h"
#include "slotscreen/view/slots/ISlotsPickControls.h"
#include "slotscreen/view/slots/SlotsBonusGameArguments.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/extras/support/RecordingAnimations.h"
#include "src/screen/view/ScreenFixture.h"
#include "src/server/support/KeepAliveSlots.h"

namespace lumi::testing {

// Shared by the whole program and not owned by a bed, so the constructor empties it; otherwise
// callbacks left over from one test could run in the next.
inline std::vector<std::function<void()>>& pickPending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

class RecordingPickItem : public ui::LayoutGroup, public IAnimatedContainer {
public:
    // Knows these four names and denies others, so a caller that checks first will skip an
    // animation that the items do not have.
    bool hasAnimation(std::string_view name) const override {
        return name == "Enable" || name == "Disable" || name == "RevealPick" || name == "RevealUnpicked";
    }
    void play(std::string_view animation, bool, const Value& vars) override {
        pickLog().push_back(name() + " " + std::string(animation));
        // The callback is queued, not called, so `play` returns before its completion arrives, as
        // with a real animation. Without an `onComplete` function in the variables nothing is
        // queued. The captured pointer keeps the function alive while it waits.
        if (auto done = vars["onComplete"].asHost<FunctionValue>()) pickPending().push_back([done] { done->call({}); });
    }
};

class RecordingPickBar : public BaseLayoutView, public ISlotsPickControls {
public:
    void showPickControls() override { note("showPickControls"); }
    void hidePickControls() override { note("hidePickControls"); }
    void setPickBonusWinAmount(double amount) override { note("win", amount); }
    void setPicksUsedAmount(double amount) override { note("used", amount); }
    void setPicksTotalAmount(double amount) override { note("total", amount); }
    void quickBangPickOdometer() override { note("quickbang"); }

private:
    static void note(const std::string& call, std::optional<double> amount = std::nullopt) {
        // Amounts are cut to whole numbers, so 4000.75 is logged as "bar win 4000". Calls without
        // an amount end after their name, as in "bar quickbang".
        pickLog().push_back("bar " + call + (amount ? " " + std::to_string(static_cast<long long>(*amount)) : ""));
    }
};

struct PickBoard {
    bool continuePage = false;
    bool withBar = true;
    bool withSpec = true;
    // Item controls the layout leaves out, by name.
    std::set<std::string> missing;
    // Screen animations the bundle holds, beyond the frame's.
    std::vector<std::string> animations;
    // Stage item counts used for the layout when the outcome has fewer (or none).
    int layoutStages = 0;
    // A lower limit for each stage, not a replacement: a stage whose outcome has more items keeps
    // its larger count.
    int layoutItems = 0;
    // Further layout children, and the class the game is made by.
    std::string extraChildren;
    // Has to name `SlotsTemplatePickGameView` or a class derived from it, since `open` casts to
    // that type and returns null when the cast fails.
    std::string viewClass = SlotsTemplatePickGameView::CLASS_NAME;
};

class PickGameBed : public ScreenTest {
protected:
    PickGameBed() {
        pickLog().clear();
        pickPending().clear();
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        // The name must stay the same as the "cls" that `pickLayout` writes for the items.
        registry->add(ReflectClassBuilder<RecordingPickItem>("test.PickItem")
                          .group(kLayoutElements)
                          .extends<ui::LayoutGroup>()
                          .constructor<>());
        // The factory captures this bed and uses its own `tweens`, not the global tween clock, so
        // animations advance when `step` moves that member. It must not be called after the bed is
        // gone.
        ScreenServices::setAnimationManagerFactory([this] { return std::make_unique<RecordingAnimations>(tweens, pickLog()); });
        registerExtrasScreens(*factories, registry.get());
        // Views are paired with their mediators before `open` adds the game to the stage, so that
        // `mediator()` has one to find.
        pairExtrasMediators(mediatorMap);
        injector->mapInstance<ISlotsService>(slots);
        injector->mapInstance<IGameSpecs>(specs);
        injector->mapInstance<VTGSlotsPlayerModel>(slotsPlayer);
        for (const char* name : {"RemoveBonusGameSignal", "SlotsPayoutFrameFinishedSignal"}) {
            // Kept in `named` as well as mapped, so a test can listen to or dispatch the same
            // instance that the game is given.
            named[name] = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(named[name], name);
        }
        specs->initialize(Value(Object::make()));
        // The one machine this bed adds, under SPEC_ID 100. `open` relies on that when it passes
        // another id to stand for a machine without a spec.
        auto machine = std::make_shared<SlotMachineSpec>();
        machine->setId(SPEC_ID);
        machine->setTheme("Lucky Star");
        specs->addSpec(machine);
        slotsPlayer->setChips(123456);
    }
    ~PickGameBed() override {
        // The game is null when no test opened one or when `open` could not cast what was made.
        // Otherwise it is removed and disposed here, while the clock, signals and services it uses
        // are still alive, and the last frame runs before they go.
        if (game) {
            game->removeFromParent();
            game->dispose();
        }
        frame();
    }

    static constexpr int32_t SPEC_ID = 100;

    static std::shared_ptr<PickGamePrize> prize(std::string type, double amount,
                                                std::vector<std::shared_ptr<PickGamePrize>> extra = {}) {
        auto p = std::make_shared<PickGamePrize>();
        p->type = std::move(type);
        p->amount = amount;
        p->additionalPrizes = std::move(extra);
        return p;
    }
    static std::shared_ptr<PickStageOutcome> makeStage(std::vector<std::shared_ptr<PickGamePrize>> picked,
                                                   std::vector<std::shared_ptr<PickGamePrize>> unpicked = {}) {
        auto s = std::make_shared<PickStageOutcome>();
        s->picked = std::move(picked);
        s->unpicked = std::move(unpicked);
        return s;
    }
    static std::shared_ptr<PickBonusGameOutcome> outcome(std::vector<std::shared_ptr<PickStageOutcome>> stages) {
        auto o = std::make_shared<PickBonusGameOutcome>();
        o->name = "Pick";
        o->bet = 4000;
        o->stages = std::move(stages);
        return o;
    }

    std::string pickLayout(const std::shared_ptr<BonusOutcome>& result) const {
        // Another kind of bonus outcome, or none, gives null here; the layout then rests on
        // `layoutStages` and `layoutItems` alone.
        auto pick = std::dynamic_pointer_cast<PickBonusGameOutcome>(result);
        std::string children = quad("Board");
        if (!board.extraChildren.empty()) children += "," + board.extraChildren;
        if (board.continuePage) children += "," + quad("ContinuePage");
        // Takes the larger of the two counts. With `layoutStages` 2, `layoutItems` 4 and an
        // outcome of one stage with 3 picked and 2 unpicked prizes, stage 0 gets max(4, 5) = 5
        // items and stage 1 gets 4.
        const int stages = std::max(board.layoutStages, pick ? static_cast<int>(pick->stages.size()) : 0);
        for (int s = 0; s < stages; ++s) {
            int items = board.layoutItems;
            if (pick && s < static_cast<int>(pick->stages.size()))
                items = std::max(items, static_cast<int>(pick->stages[s]->picked.size() + pick->stages[s]->unpicked.size()));
            for (int i = 0; i < items; ++i) {
                const std::string name = SlotsTemplatePickGameView::itemName(s, i);
                // Leaving an item out does not renumber the others, so the remaining names still
                // match their stage and index.
                if (board.missing.count(name)) continue;
                // The leading comma is valid because "Board" is always the first child.
                children += R"(, {"cls": "test.PickItem", "customParams": {}, "params": {"name": ")" + name + R"("}})";
            }
        }
        return layout(children);
    }
    std::string pickAnimations() const {
        std::vector<std::string> names = {"BonusInternalIntroStart", "ShowBonusInternalOutro"};
        // Tied to the same flag as the "ContinuePage" control, so the page and its animations are
        // present or absent together.
        if (board.continuePage) {
            names.push_back("ShowContinueScreen");
            names.push_back("HideContinueScreen");
        }
        // Names listed in `board.animations` should not repeat the ones above, or the object would
        // hold the same key twice.
        names.insert(names.end(), board.animations.begin(), board.animations.end());
        std::string text;
        // Every animation targets "Board", which is why `pickLayout` puts that control in whatever
        // the board settings are.
        for (const auto& name : names)
            text += (text.empty() ? "" : ", ") + ("\"" + name + "\": ") + R"({"name": ")" + name +
                    R"(", "duration": 0.5, "target": "Board", "to": {"alpha": 0.5}})";
        return "{" + text + "}";
    }

    // The game of the result on "game", its layout complete.
    std::shared_ptr<SlotsTemplatePickGameView> open(const std::shared_ptr<BonusOutcome>& result) {
        auto won = std::make_shared<SlotsOutcome>();
        won->bonusResult = result;
        // The arguments carry the bar as a weak pointer, so this member is what keeps it alive.
        // Without a bar the weak pointer is simply empty.
        bar = board.withBar ? std::make_shared<RecordingPickBar>() : nullptr;
        const Value wonValue = Value(std::static_pointer_cast<HostObject>(won));
        // The id 999 has no spec in this bed, which gives the game a machine that cannot be looked
        // up.
        auto arguments = std::make_shared<SlotsBonusGameArguments>(board.withSpec ? SPEC_ID : 999, wonValue,
                                                                   std::weak_ptr<BaseLayoutView>(bar), nullptr);
        game = std::dynamic_pointer_cast<SlotsTemplatePickGameView>(
            factories->make(board.viewClass, *injector, Value(std::static_pointer_cast<HostObject>(arguments))));
        if (!game) return nullptr;
        // This name and the animation name below must match the resource keys of the bundle.
        game->setLayoutName("Pick_layout");
        game->setAnimationName("PickAnimations");
        // `opened` is counted up before use, so the bundles are LuckyStar1, LuckyStar2 and so on.
        game->setResourceBundle(
            readyBundle("LuckyStar" + std::to_string(++opened), {{"Pick_layout", pickLayout(result)}, {"PickAnimations", pickAnimations()}}));
        // Connected before the game is added, so a summary asked for while it loads is recorded
        // too. The first value of the signal is kept, or an empty one if it carries none.
        summaries = game->showSummaryScreenSignal().add([this](const ValueList& values) {
            pickLog().push_back("summary");
            summary = values.empty() ? Value() : values[0];
        });
        add(game, "game");
        frameUntil([&] { return game->isLoaded() || game->tornDown(); }, 30);
        return game;
    }
    // Null when the game has no mediator or one of a different type.
    std::shared_ptr<SlotsTemplatePickGameMediator> mediator() const {
        return std::dynamic_pointer_cast<SlotsTemplatePickGameMediator>(mediatorMap.mediatorOf(game));
    }
    // A frame on the scheduler and the tween clock; the items' animations first complete when
    // `autoComplete` is on.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Items started in one step complete at the beginning of the next, and whatever their
            // callbacks set off gets that step's frame and tween time.
            if (autoComplete) completeItems();
            frame();
            tweens.advance(0.1);
        }
    }
    void completeItems() {
        // The list is emptied before any callback runs. A callback may start another item, and
        // that item's completion then waits for the next call without growing the list being
        // walked.
        auto pending = std::exchange(pickPending(), {});
        for (auto& done : pending) done();
    }
    // Steps until nothing is pending and no screen animation runs for a second.
    void settle(int limit = 200) {
        // Twelve quiet steps in a row are 1.2 s, longer than a screen animation's 0.5 s. A new log
        // line or a waiting callback sets the count back to 0. With `autoComplete` off and an item
        // pending, the loop therefore runs to its limit.
        for (int quiet = 0, n = 0; quiet < 12 && n < limit; ++n) {
            const auto before = pickLog().size();
            step();
            quiet = (pickLog().size() == before && pickPending().empty()) ? quiet + 1 : 0;
        }
    }
    // Tests the condition before stepping, so a true one takes no time; the default limit of 100
    // steps is 10 s.
    template <typename F>
    bool stepUntil(F&& done, int limit = 100) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }
    Lines reported() const {
        Lines out;
        for (const auto& r : reports->reports) out.push_back(r.name + ": " + r.message.value_or(""));
        return out;
    }
    void touch(const std::string& control, TouchPhase phase = TouchPhase::Ended) {
        auto target = game->getControl(control, true);
        // ASSERT_TRUE records the failure and returns from this function alone, so the test itself
        // carries on without the touch having been sent.
        ASSERT_TRUE(target) << control;
        Touch t(1, phase, Point{1, 1});
        t.setTarget(target);
        TouchEvent event({t});
        // The event goes straight to the control. The point is not used to find it, so a control
        // that is covered or off the stage receives the touch as well.
        target->dispatchEvent(event);
    }
    void touchStage(TouchPhase phase = TouchPhase::Ended) {
        Touch t(2, phase, Point{5, 5});
        t.setTarget(ScreenTest::stage);
        TouchEvent event({t});
        ScreenTest::stage->dispatchEvent(event);
    }
    Value context(const std::string& name) const { return game->getContextValue(name); }
    // Gives -1 for a value that is not a number, so a context value of -1 cannot be told from an
    // absent one.
    double number(const std::string& name) const { return context(name).asNumber().value_or(-1); }
    Lines logged(const std::string& prefix) const {
        Lines out;
        for (const auto& line : pickLog())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // Keeps the logged plays whose names start with "From" or "RevealAll", in order. `substr(5)`
    // drops the "play " in front, so "play RevealAll" becomes "RevealAll".
    Lines transitions() const {
        Lines out;
        for (const auto& line : pickLog())
            if (line.rfind("play From", 0) == 0 || line.rfind("play RevealAll", 0) == 0) out.push_back(line.substr(5));
        return out;
    }

    // Until the test ends, errors are kept, not posted.
    ErrorReportingReset reportingReset;
    // Declared after the reset guard: members are built in order and destroyed in reverse, so the
    // recorder is installed once the guard exists and released before it.
    std::shared_ptr<RecordingErrorReporter> reports = RecordingErrorReporter::install();
    PickBoard board;
    int opened = 0;  // each game its own bundle
    bool autoComplete = true;
    // Declared ahead of `game`, so it is destroyed after the bed lets go of the game whose
    // animations run on it.
    TweenClock tweens;
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<KeepAliveSlots> slots = std::make_shared<KeepAliveSlots>();
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>();
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::map<std::string, std::shared_ptr<BaseSignal>> named;
    std::shared_ptr<RecordingPickBar> bar;
    std::shared_ptr<SlotsTemplatePickGameView> game;
    Connection summaries;
    // Also empty when the signal carried no value; the "summary" line in the log tells whether it
    // fired.
    Value summary;
};

}  // namespace lumi::testing
