/*
 * Extends the lobby's bed into a fixture for the two challenge screens. The constructor registers
 * and binds what they need, then openMenu() or openSlideIn() writes a bundle, makes the screen
 * through its factory and runs frames until it has loaded. From there the test decides when things
 * finish: it answers held progress checks with answerProgress() and calls the callbacks kept by
 * the viral and chip-spin fakes. What the screens send is read from the bed's log.
 */
#pragma once

// The challenge screens in the lobby's bed: the card element and the challenge kinds
// registered, the player service that holds each progress check for the test to answer, a
// viral service that holds each claim, a chip-spin overlay that holds each flight, the slot
// bank, the delayed events, the named signals the screens hear and send (each written to
// `log`), and the layouts of the pop-up, the slide-in and their cards.

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/FunctionValue.h"
#include "core/service/IViralService.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowChallengeProgressSignal.h"
#include "core/view/IChipSpinView.h"
#include "lobby/context/ChallengeBindings.h"
#include "lobby/dataModel/challenges/ChipsChallenge.h"
#include "lobby/dataModel/challenges/SpinChallenge.h"
#include "lobby/ui/controls/ChallengeDisplayContainer.h"
#include "lobby/util/ChallengeClasses.h"
#include "lobby/view/challenges/ChallengeMenuView.h"
#include "lobby/view/challenges/ChallengeSlideInView.h"
#include "server/dataModel/GrantableGeneric.h"
#include "platform/ui/Label.h"
#include "slots/model/SlotsBankModel.h"
#include "src/server/support/SessionServiceFakes.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

// Writes each progress check down and keeps its answer for the test to give.
class ChallengePlayers : public FakePlayers {
public:
    explicit ChallengePlayers(Log& log) : FakePlayers(log), log_(log) {}
    void checkChallengeProgress(ServiceCallback success) override {
        log_.push_back("checkChallengeProgress");
        answers.push_back(std::move(success));
    }
    // Held in the order of the calls, so that several open checks can be answered one by one,
    // oldest first.
    std::vector<ServiceCallback> answers;

private:
    Log& log_;
};

class ChallengeViral : public IViralService {
public:
    explicit ChallengeViral(Log& log) : log_(log) {}
    void acceptPendingRewards(const Rewards& rewards, Callback onSuccess, Callback onFailure) override {
        // Written before the callbacks are moved out below, as a moved-from callback could no
        // longer be tested. The text depends on the success callback alone.
        log_.push_back("claim " + std::to_string(rewards.size()) + (onSuccess ? " with callbacks" : " without callbacks"));
        success = std::move(onSuccess);
        failure = std::move(onFailure);
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}
    // Only the latest claim's pair is kept; a second claim overwrites the first, so a test has to
    // answer the first before that.
    Callback success, failure;

private:
    Log& log_;
};

class ChallengeChipSpin : public IChipSpinView {
public:
    explicit ChallengeChipSpin(Log& log) : log_(log) {}
    void playToControls(double total, const Point& start, Completion completion) override {
        // The numbers are cut to whole ones, so a flight of 2500.9 chips from (10.7, 20.2) is
        // logged as "fly 2500 from 10,20".
        log_.push_back("fly " + std::to_string(static_cast<long long>(total)) + " from " +
                       std::to_string(static_cast<int>(start.x)) + "," + std::to_string(static_cast<int>(start.y)));
        landing = std::move(completion);
    }
    // Holds the completion of the latest flight only. The chips land when the test calls it.
    Completion landing;

private:
    Log& log_;
};

class ChallengeBed : public LobbyBed {
protected:
    ChallengeBed() {
        registerControlsElements(*registry);
        registerChallengeElements(*registry);
        registerChallengeClasses(ClassRegistry::shared());
        ChallengeBindings::registerScreens(*factories);
        ChallengeBindings::pairMediators(mediatorMap);
        useDemoSpecs();
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance(delayed);
        injector->mapInstance(bank);
        injector->mapInstance<CountedSignal>(slot, "SlideInAvailableSignal");
        injector->mapValue("isPMX", Value(false));
        // The overlay is reached through a static instance and not through the injector, so it
        // outlives this fixture unless the destructor resets it.
        IChipSpinView::setInstance(chipSpin);
        slotsPlayer->setChips(1000);
        for (const char* name : {"ShowChallengesSignal", "ShowStoreSignal", "ShowChallengeProgressSignal"}) {
            // Bound under their own classes, as the composition root binds them.
            std::shared_ptr<BaseSignal> signal;
            if (std::string(name) == "ShowChallengeProgressSignal") {
                auto typed = std::make_shared<ShowChallengeProgressSignal>();
                injector->mapInstance<ShowChallengeProgressSignal>(typed, name);
                signal = typed;
            } else {
                auto typed = std::make_shared<PopupSignal>();
                injector->mapInstance<PopupSignal>(typed, name);
                signal = typed;
            }
            named[name] = signal;
            // The name is captured as a pointer, which stays valid after the loop because it
            // points to a string literal.
            connections.push_back(signal->add([this, name](const ValueList& v) {
                // More than one value means that a payload stands in front of the done callback,
                // and the first value is logged after the name. With the callback alone just the
                // name is written.
                log.push_back(std::string(name) + (v.size() > 1 ? " " + Coercion::toText(v[0]) : ""));
                // Without a slide-in the queue moves on when the test says so.
                if (closePopups && !v.empty()) {
                    // The callback is expected in the last place, whatever precedes it; a last
                    // value that is no function is left alone.
                    if (auto done = v.back().asHost<FunctionValue>()) done->call({});
                }
            }));
        }
        // These two are bound without a listener here, so they write nothing to the log by
        // themselves. A test reaches them through `named` to dispatch them or to listen.
        for (const char* name : {"PlayerDataCommandSignal", "CheckChallengeProgressSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            named[name] = signal;
        }
        // Both listeners read two values, so whoever sends these signals in a test must supply at
        // least two.
        connections.push_back(goToGame->add([this](const ValueList& v) {
            log.push_back("GoToGame " + Coercion::toText(v[0]) + " " + Coercion::toText(v[1]));
        }));
        connections.push_back(goToLobby->add([this](const ValueList& v) {
            log.push_back("GoToLobby " + Coercion::toText(v[0]) + " " + Coercion::toText(v[1]));
        }));
    }
    ~ChallengeBed() override {
        // The casts give both pointers one common type for the list; a screen that was never
        // opened stays null and is skipped.
        for (auto* screen : {static_cast<BaseLayoutView*>(menu.get()), static_cast<BaseLayoutView*>(slideIn.get())}) {
            if (screen) screen->removeFromParent();
        }
        // The frame between removal and disposal lets work that the removal has put off run while
        // the screens still exist.
        frame();
        if (menu) menu->dispose();
        if (slideIn) slideIn->dispose();
        // Cleared so that the next test does not find this fixture's overlay, whose log reference
        // would then dangle.
        IChipSpinView::setInstance({});
    }

    // A challenge of the kind with its id, goal and progress; a reward when given chips.
    template <class Kind = ChipsChallenge>
    static std::shared_ptr<Kind> challenge(double id, double goal, double progress, double rewardChips = 0) {
        auto c = std::make_shared<Kind>();
        c->challengeID = id;
        c->goalValue = goal;
        c->progression = progress;
        c->rewardAmount = 2500;
        // The challenge's id doubles as the reward's creation time, so challenge 7 carries a
        // reward created at 7 ms. The chips granted are separate from the fixed rewardAmount of
        // 2500, which lets a test tell which of the two a screen uses.
        if (rewardChips > 0) c->reward = reward(id, rewardChips);
        return c;
    }
    static std::shared_ptr<ChallengeCompletedReward> reward(double created, double chips) {
        auto r = std::make_shared<ChallengeCompletedReward>();
        r->created = Date{created};
        auto grant = std::make_shared<GrantableGeneric>();
        // The grant is marked as chips by its type string, not by a C++ subclass, so this has to
        // be the class constant.
        grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
        grant->amount = chips;
        r->rewards.push_back(grant);
        return r;
    }

    // A card: the prize, text, icon and meter, and the buttons unless told otherwise. The
    // backing is 210 wide, so the track is 200.
    static std::string card(const std::string& name, bool buttons = true, const std::string& tag = "") {
        auto label = [](const std::string& n) { return element("control.controls.Label", n); };
        // The extra params are spliced in after the name, which is why each fragment passed here
        // begins with a comma.
        auto loader = [](const std::string& n, const std::string& params = "") {
            return element("control.controls.ImageLoader", n, params);
        };
        std::string children = sprite("Collect") + "," + loader("Icon") + "," + sprite("ChipAmount", label("ChipAmount")) +
                               "," + sprite("Info", label("Info")) + "," +
                               sprite("Meter", loader("FillBacking", R"(, "width": 210, "height": 10)") + "," +
                                                   loader("FillMeter", R"(, "height": 10)") + "," +
                                                   sprite("Progress", label("Progression")));
        if (buttons) {
            children += "," + sprite("Button", element("control.controls.Button", "collectBtn", R"(, "width": 40, "height": 20)") +
                                                   "," + element("control.controls.Button", "playBtn") + "," +
                                                   quad("Complete"));
        }
        // Without a tag the custom params are an empty object and not an empty tag, so the card
        // belongs to no group.
        const std::string custom = tag.empty() ? "{}" : R"({"tag": ")" + tag + R"("})";
        return R"({"cls": "ui.controls.ChallengeDisplayContainer", "customParams": )" + custom +
               R"(, "params": {"name": ")" + name + R"("}, "children": [)" + children + "]}";
    }
    static std::string tagged(const std::string& name, const std::string& tag) {
        return quad(name, R"({"tag": ")" + tag + R"("})");
    }
    // Tweens of 0.2 s on the control.
    static std::string plainTweens(const std::string& target, std::initializer_list<const char*> names) {
        std::string out;
        for (const char* n : names) {
            // A comma goes before each entry but the first. The names OnShow and OnHide give one
            // object with two tweens, and an empty list gives "{}".
            out += std::string(out.empty() ? "" : ", ") + "\"" + n + R"(": {"duration": 0.2, "target": ")" + target +
                   R"(", "to": {"alpha": 1}})";
        }
        return "{" + out + "}";
    }
    // The pop-up's bundle: `cards` cards of the group "Mission", three check marks, the super
    // groups, the timers, the countdown and the close button.
    void readyMenuBundle(int cards = 4, bool animations = true) {
        std::string children;
        // The index makes the names unique, Mission0 to Mission3 for four cards, while the shared
        // tag makes them a group. Each entry may end in a comma because fixed controls always
        // follow, and so a count of 0 still gives valid JSON.
        for (int i = 0; i < cards; ++i) children += card("Mission" + std::to_string(i), true, "Mission") + ",";
        for (int i = 0; i < 3; ++i) children += tagged("Check" + std::to_string(i), "CheckMark") + ",";
        children += sprite("SuperLocked") + "," + sprite("SuperUnlocked") + "," + sprite("Timer") + "," +
                    sprite("TimerCollected") + "," + element("control.controls.Label", "Countdown") + "," +
                    element("control.controls.Button", "CloseButton");
        // With animations off the Animation entry is still present but empty, so a test can see
        // how the screen copes with a missing tween rather than a missing asset.
        readyBundle("DailyMissions",
                    {{"DailyMissions_layout", layout(children)}, {"Animation", animations ? plainTweens("CloseButton", {"OnShow", "OnHide"}) : "{}"}});
        // The screens also need this second bundle to be ready; nothing is placed in it.
        readyBundle("TournamentCards");
    }
    void readySlideInBundle(bool animations = true) {
        // The slide-in has a single card, built without the buttons and without a tag.
        const std::string children = card("SlideMission", false) + "," + element("control.controls.Label", "TitleLabel");
        readyBundle("DailyMissionsSimple",
                    {{"DailyMissionsPopup_layout", layout(children)},
                     {"Animation", animations ? plainTweens("TitleLabel", {"OnSimpleShow", "OnSimpleHide", "OnPrizeAwarded"}) : "{}"}});
        readyBundle("TournamentCards");
    }

    std::shared_ptr<ChallengeMenuView> openMenu(int cards = 4, bool animations = true) {
        // The bundle has to be ready before the screen is added, as the frames below load it from
        // there.
        readyMenuBundle(cards, animations);
        menu = std::dynamic_pointer_cast<ChallengeMenuView>(factories->make(ChallengeMenuView::CLASS_NAME, *injector));
        add(menu, "popup");
        // Being torn down ends the wait as well, so a screen that gives up returns without using
        // up all 30 frames. The caller gets it in either state and must check which one it is when
        // that matters.
        frameUntil([&] { return menu->isLoaded() || menu->tornDown(); }, 30);
        validate();
        return menu;
    }
    std::shared_ptr<ChallengeSlideInView> openSlideIn(bool animations = true) {
        readySlideInBundle(animations);
        slideIn = std::dynamic_pointer_cast<ChallengeSlideInView>(factories->make(ChallengeSlideInView::CLASS_NAME, *injector));
        add(slideIn, "popup");
        // Waits in the same way as for the pop-up, so a slide-in that was torn down is returned
        // too.
        frameUntil([&] { return slideIn->isLoaded() || slideIn->tornDown(); }, 30);
        validate();
        return slideIn;
    }
    // Answers the oldest held progress check with the challenges and the time until the reset.
    void answerProgress(const std::vector<std::shared_ptr<Challenge>>& list, double msUntilReset) {
        ASSERT_FALSE(players->answers.empty());
        // Moved out and erased before it is called: the answer may start another progress check,
        // which pushes into this same vector and could invalidate a reference to its front.
        auto answer = std::move(players->answers.front());
        players->answers.erase(players->answers.begin());
        // The player's list is set before the answer is given, so a screen finds the same
        // challenges whether it reads the player or the values passed to it.
        slotsPlayer->dailyChallenges = list;
        auto values = Array::make();
        for (const auto& c : list) values->push(Value(std::shared_ptr<HostObject>(c)));
        answer({Value(values), Value(msUntilReset)});
    }
    static Value doneFor(Lines& log, const std::string& line) {
        // The log is captured by reference and must outlive the value, while the line is copied,
        // so a temporary string may be passed.
        return Value(std::make_shared<FunctionValue>([&log, line](std::span<const Value>) {
            log.push_back(line);
            return Value();
        }));
    }
    template <class T = DisplayObject>
    static std::shared_ptr<T> control(BaseLayoutView& view, const std::string& name) {
        // Gives null both when no control has the name and when the control is of another class
        // than T.
        return std::dynamic_pointer_cast<T>(view.getControl(name));
    }
    static std::string text(BaseLayoutView& view, const std::string& name) {
        auto label = control<ui::Label>(view, name);
        // "(none)" tells a missing label, or a control that is no label, from a label whose text
        // is empty.
        return label ? label->text() : "(none)";
    }

public:
    // The fakes write to the log inherited from LobbyBed, which as part of the base is constructed
    // before them and destroyed after them.
    std::shared_ptr<ChallengePlayers> players = std::make_shared<ChallengePlayers>(log);
    std::shared_ptr<ChallengeViral> viral = std::make_shared<ChallengeViral>(log);
    std::shared_ptr<ChallengeChipSpin> chipSpin = std::make_shared<ChallengeChipSpin>(log);
    std::shared_ptr<DelayedEventsModel> delayed = std::make_shared<DelayedEventsModel>();
    std::shared_ptr<SlotsBankModel> bank = std::make_shared<SlotsBankModel>();
    std::shared_ptr<CountedSignal> slot = std::make_shared<CountedSignal>();
    // Whether the logged pop-up signals call their done at once.
    bool closePopups = true;
    // Both screens are null until their open function runs, and the destructor relies on that to
    // know which to take down.
    std::shared_ptr<ChallengeMenuView> menu;
    std::shared_ptr<ChallengeSlideInView> slideIn;
};

}  // namespace lumi::testing
