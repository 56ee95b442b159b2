#pragma once

// The level-up slide-in on the "hud" layer of the lobby bed: its bundle holds the odometer
// "Reward" and plain-tween "OnShow" and "OnHide" of 0.3 s each; its sounds are written to `log`
// ("sound X"), the claim is a held fake, player updates a recording fake. The slide-in slot is
// the bed's own counted signal.

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "lobby/context/LevelUpBindings.h"
#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "platform/value/Array.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "src/lobby/support/RewardClaimFakes.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

class RecordingSimpleLevelUp : public SimpleLevelUpView {
public:
    explicit RecordingSimpleLevelUp(Lines& log) : log_(log) {}
    void playSound(std::string_view sound) override { log_.push_back("sound " + std::string(sound)); }

private:
    Lines& log_;
};

class LevelUpBed : public LobbyBed {
protected:
    LevelUpBed() {
        registerControlsElements(*registry);
        mediatorMap.map<RecordingSimpleLevelUp, SimpleLevelUpMediator>();
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<ShowLevelUpSignal>(showLevelUp, "ShowLevelUpSignal");
        injector->mapInstance<ShowMultiLevelUpSignal>(showMulti, "ShowMultiLevelUpSignal");
        injector->mapInstance<CountedSignal>(slot, "SlideInAvailableSignal");
        connections.push_back(slot->add([this](const ValueList&) { log.push_back("slot released"); }));
        slotsPlayer->setChips(1000);
    }
    ~LevelUpBed() override {
        if (slideIn) slideIn->removeFromParent();
    }

    void openSlideIn() {
        readyBundle("LevelUpSimple",
                    {{"LevelUpSimple_layout", layout(element("layout.extensions.LabelOdometer", "Reward"))},
                     {"Animation", R"({"OnShow": {"duration": 0.3, "to": {"alpha": 1}},)"
                                   R"( "OnHide": {"duration": 0.3, "to": {"alpha": 0}}})"}});
        slideIn = std::make_shared<RecordingSimpleLevelUp>(log);
        add(slideIn, "hud");
        frameUntil([&] { return slideIn->isLoaded(); }, 30);
        validate();
    }
    std::shared_ptr<SimpleLevelUpMediator> slideInMediator() const {
        return std::dynamic_pointer_cast<SimpleLevelUpMediator>(mediatorMap.mediatorOf(slideIn));
    }

    // An award created at `created` with chip grants of the amounts (and one experience grant).
    static std::shared_ptr<LevelUpPendingAward> award(long long created, std::vector<int> chips, int level = 2) {
        auto a = std::make_shared<LevelUpPendingAward>();
        a->created = Date{double(created)};
        a->level = level;
        for (int amount : chips) {
            auto grant = std::make_shared<GrantableGeneric>();
            grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
            grant->amount = amount;
            a->rewards.push_back(grant);
        }
        auto xp = std::make_shared<GrantableGeneric>();
        xp->_type = std::string(GrantableGeneric::GRANT_XP_REWARD);
        xp->xp = 500;
        a->rewards.push_back(xp);
        return a;
    }
    // Each award in the inbox too, as the server's player data puts them there.
    void inInbox(const std::vector<std::shared_ptr<LevelUpPendingAward>>& awards) {
        for (const auto& a : awards) slotsPlayer->pendingRewards->push_back(a);
    }
    // The request's done callback writes "done".
    Value doneCallback() {
        return FunctionValue::ofAction([this] { log.push_back("done"); });
    }
    void showOne(const std::shared_ptr<LevelUpPendingAward>& a) {
        showLevelUp->dispatch(ValueList{Value(std::shared_ptr<HostObject>(a)), doneCallback()});
    }
    void showBatch(const std::vector<std::shared_ptr<LevelUpPendingAward>>& awards) {
        auto list = Array::make();
        for (const auto& a : awards) list->push(Value(std::shared_ptr<HostObject>(a)));
        showMulti->dispatch(ValueList{Value(list), doneCallback()});
    }
    double reward() const { return slideIn->rewardText()->value(); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }

public:
    std::shared_ptr<RecordingSimpleLevelUp> slideIn;
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<ShowLevelUpSignal> showLevelUp = std::make_shared<ShowLevelUpSignal>();
    std::shared_ptr<ShowMultiLevelUpSignal> showMulti = std::make_shared<ShowMultiLevelUpSignal>();
    std::shared_ptr<CountedSignal> slot = std::make_shared<CountedSignal>();
};

}  // namespace lumi::testing
