/*
 * Runs a slot screen with its flow mediator, with recording services and signals around it, so a
 * test can follow the state machine from outside. The constructor registers the state classes and
 * maps the services, models and signals; openFlow must come next, as it creates the screen and
 * fetches the mediator. A test then moves the flow with intro, tick or a dispatch on a named
 * signal, and checks state, contextState, heard and the lists kept by the fakes.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/statemachine/StateMachineLogger.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/model/FSMLoggerModel.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/util/statemachine/SlotFlowStateClasses.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {

// The slots service as the flow controller uses it: each call is noted; a leave keeps its
// success function for the test to answer.
class FlowSlotsService : public ISlotsService {
public:
    // The three sit methods do nothing: they are not noted in calls and their callbacks are
    // dropped.
    void sit(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtTournament(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtGame(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    // The note gains " with callbacks" if either function is given. Just the success function is
    // kept, and it can be empty, so check it before answering; a later leave replaces it.
    void leave(ServiceCallback success, ServiceCallback failure) override {
        calls.push_back(std::string("leave") + (success || failure ? " with callbacks" : ""));
        leaveSuccess = std::move(success);
    }
    void abort() override { calls.push_back("abort"); }
    // Not noted in calls; a test reads the last type set from responseClass.
    void setResponseClass(const ClassInfo* type) override { responseClass = type; }
    void keepAlive() override { calls.push_back("keepAlive"); }
    void startAutoKeepAlive() override { calls.push_back("startAutoKeepAlive"); }
    void stopAutoKeepAlive() override { calls.push_back("stopAutoKeepAlive"); }

    std::vector<std::string> calls;
    ServiceCallback leaveSuccess;
    const ClassInfo* responseClass = nullptr;
};

class FlowPromotions : public IPromotionsService {
public:
    void processPromotions(const Value&) override {}
    // Notes the trigger, with " bust" added when that flag is set, and runs done before returning.
    // The flow therefore goes on within the same call, as if the promotions had closed at once.
    void showPromotionsWithGameType(const std::string& trigger, bool includeBust, std::function<void()> done) override {
        shown.push_back(trigger + (includeBust ? " bust" : ""));
        if (done) done();
    }
    std::vector<std::string> shown;
};

// A slot screen with its flow controller: the screen bed's theme, a recording slots service,
// the bank and player models, the pop-up queue, the promotions and the named signals the
// controller hears and dispatches. `signal(name)` gives a plain named one; each dispatch of
// the recorded ones is noted in `heard` by name.
class SlotFlowBed : public SlotScreenBed {
protected:
    SlotFlowBed() {
        // The state classes go into the registry here, before a test can open the screen that runs
        // the flow.
        registerSlotFlowStateClasses(*registry);
        mediatorMap.map<SlotsTemplateView, SlotsTemplateMediator>();
        injector->mapInstance<StateMachineLogger>(logger);
        injector->mapInstance<ISlotsService>(slots);
        injector->mapInstance<IPromotionsService>(promotions);
        injector->mapInstance(popups);
        injector->mapInstance(slotsPlayer);
        // The same object is also mapped under its base type, so the chips set below are seen by
        // code that asks for either type.
        injector->mapInstance<PlayerModel>(slotsPlayer);
        injector->mapInstance(actions);
        // The bank gets its own dependencies from the injector here, after the services and models
        // above are mapped. A mapping that the bank needs should therefore be added before this
        // line.
        injector->injectInto(*bank);
        injector->mapInstance(bank);
        slotsPlayer->setPlayerId(std::string("p1"));
        slotsPlayer->setChips(1'000'000);
        bank->id = 44;
        for (const char* name : {"LeaveSignal", "StartProcessingActions", "StopProcessingActions", "PaytableClosedSignal",
                                 "GoToTournamentsSignal", "ShowSpinnerSignal", "ShowLoadingViewSignal",
                                 "RemoveBonusGameSignal", "SlotsThemeEnteredSignal", "CheckChallengeProgressSignal",
                                 "CheckCompetitionAwardSignal", "ProcessNextActionSignal", "PlayVideoPokerSignal",
                                 "PlayBlackjackSignal"}) {
            // Mapped as BaseSignal, which is the type that signal() asks for, and recorded at once
            // so that dispatches during the opening of the screen are noted too.
            auto s = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(s, name);
            record(*s, name);
        }
        // Here the mapped type is taken from the pointer, so these signals are registered under
        // their own classes and a test reaches them through the members, not through signal().
        injector->mapInstance(showPaytable, "ShowPaytableSignal");
        injector->mapInstance(goToGame, "GoToGameSignal");
        injector->mapInstance(goToLobby, "GoToLobbySignal");
        injector->mapInstance<PopupSignal>(showStore, "ShowStoreSignal");
        injector->mapInstance(showLevelUp, "ShowLevelUpSignal");
        // Just these two of the typed signals are recorded. A test that cares about goToGame,
        // goToLobby or showLevelUp has to add a listener itself.
        record(*showPaytable, "ShowPaytableSignal");
        record(*showStore, "ShowStoreSignal");
    }

    // The name is taken by value and copied into the listener, which outlives this call.
    void record(BaseSignal& s, std::string name) {
        s.add([this, name](const ValueList& values) {
            std::string line = name;
            // A number in first place is added to the line, cut to a whole number: 7.9 is noted as
            // the name followed by 7. Without a number the line is the bare name, and further
            // values are ignored.
            if (!values.empty() && values[0].asNumber()) line += " " + std::to_string(static_cast<int>(*values[0].asNumber()));
            heard.push_back(line);
        });
    }
    std::shared_ptr<BaseSignal> signal(const std::string& name) { return injector->get<BaseSignal>(name); }

    // The screen laid out, with its controller.
    std::shared_ptr<SlotsTemplateView> openFlow() {
        // The wait ends when the screen is loaded or torn down, so the returned view may be in
        // either condition. The bet is set after loading, and only then, because the bar belongs
        // to the loaded screen.
        open();
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 100);
        // The flow's tests bet 100 a spin.
        if (view->isLoaded()) bar().currentLineBet = 100;
        // Fetched after the wait, and null if no mediator of this class is found for the view;
        // state() needs it to be there.
        mediator = std::dynamic_pointer_cast<SlotsTemplateMediator>(mediatorMap.mediatorOf(view));
        return view;
    }
    // The intro, as the play step starts it on the frame after the layout.
    void intro() { bank->doIntroSignal()->dispatch(); }
    // Asks the mediator directly, whereas contextState reads what was published in the view's
    // context, so a test can check that the two agree.
    std::string state() const { return mediator->currentStateName(); }
    std::string contextState() const {
        // A value that is missing or not a text gives the fixed marker below instead of a state
        // name.
        const Value v = view->getContextValue(SlotsTemplateMediator::CURRENT_STATE);
        return v.asString() ? std::string(*v.asString()) : std::string("<none>");
    }
    // One tick of every scheduler.
    void tick() { frame(); }

    std::shared_ptr<FSMLoggerModel> logger = std::make_shared<FSMLoggerModel>();
    std::shared_ptr<FlowSlotsService> slots = std::make_shared<FlowSlotsService>();
    std::shared_ptr<FlowPromotions> promotions = std::make_shared<FlowPromotions>();
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<ActionModel> actions = std::make_shared<ActionModel>();
    std::shared_ptr<SlotsBankModel> bank = std::make_shared<SlotsBankModel>();
    std::shared_ptr<ShowPaytableSignal> showPaytable = std::make_shared<ShowPaytableSignal>();
    std::shared_ptr<GoToGameSignal> goToGame = std::make_shared<GoToGameSignal>();
    std::shared_ptr<GoToLobbySignal> goToLobby = std::make_shared<GoToLobbySignal>();
    std::shared_ptr<PopupSignal> showStore = std::make_shared<PopupSignal>("ShowStoreSignal");
    std::shared_ptr<ShowLevelUpSignal> showLevelUp = std::make_shared<ShowLevelUpSignal>();
    // Null until openFlow has run.
    std::shared_ptr<SlotsTemplateMediator> mediator;
    // Signal names in the order of their dispatch, as written by record.
    std::vector<std::string> heard;
};

}  // namespace lumi::testing
