#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/record/ClassRegistry.h"
#include "core/record/RecordClass.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/ActionCommandSignal.h"
#include "server/dataModel/action/ActionData.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/service/VTGSlotsService.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/server/support/SpecStoreFixture.h"

namespace lumi::testing {

// A machine's state with two fields, for the state a sit answer builds and a spin copies.
class TestMachineState : public SlotMachineState {
    LUMI_RECORD(TestMachineState)
    int32_t level = 0;
    std::string mood;
};
inline const ClassInfo& TestMachineState::classInfo() {
    static const ClassInfo info = RecordClass<TestMachineState>("dataModel.slots.TestMachineState")
                                      .extends<SlotMachineState>()
                                      .field("level", &TestMachineState::level)
                                      .field("mood", &TestMachineState::mood)
                                      .build();
    return info;
}

// A game action that names itself as the tournament's "starts soon" action.
class TestSoonAction : public ActionData {
    LUMI_RECORD(TestSoonAction)
    std::string action() const override { return "SlotsTournamentSoonAction"; }
    int32_t startingChips = 0;
};
inline const ClassInfo& TestSoonAction::classInfo() {
    static const ClassInfo info = RecordClass<TestSoonAction>("dataModel.action.TestSoonAction")
                                      .extends<ActionData>()
                                      .field("startingChips", &TestSoonAction::startingChips)
                                      .build();
    return info;
}

// A spin answer class of a machine's own.
class TestBetResponse : public SlotsBetResponse {
    LUMI_RECORD(TestBetResponse)
    int32_t gems = 0;
};
inline const ClassInfo& TestBetResponse::classInfo() {
    static const ClassInfo info = RecordClass<TestBetResponse>("dataModel.slots.TestBetResponse")
                                      .extends<SlotsBetResponse>()
                                      .field("gems", &TestBetResponse::gems)
                                      .build();
    return info;
}

class RecordingStats : public IStatsController {
public:
    void event(const Counter& counter, double, double, bool, double) override { counters.push_back(counter); }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
    std::vector<Counter> counters;
};

class RecordingPromotionsService : public IPromotionsService {
public:
    explicit RecordingPromotionsService(std::vector<std::string>& events) : events_(events) {}
    void processPromotions(const Value&) override { events_.push_back("promotions"); }

private:
    std::vector<std::string>& events_;
};

// The slots service with its protected request opened, for the functions of a poll.
class OpenSlotsService : public VTGSlotsService {
public:
    using VTGSlotsService::VTGSlotsService;
    using VTGSlotsService::requestURL;
};

// The slots service over the scripted transport, with a bank model and a casino player model
// (id "5150") on a frame clock of their own, an action model, a spec store holding machine 100,
// the tournament machine 200 and machine 300 whose state class is TestMachineState, recorded
// statistics, promotions and action commands, and both slot signals heard into `events`:
// "spin <specId>" and "SlotsBetFailure <text>".
class SlotsServiceBed : public ServiceTestBed {
public:
    static constexpr double NOW = 1'700'000'000'000;

    // Over a scripted transport, or the real one a test brings.
    explicit SlotsServiceBed(std::unique_ptr<IHttpTransport> realTransport = nullptr)
        : ServiceTestBed(std::move(realTransport)) {
        registerSlotsClasses(ClassRegistry::shared());
        ClassRegistry::shared().add<TestMachineState, TestSoonAction, TestBetResponse>();
        registerSlotsClasses(store.registry);
        store.specs.initialize(SpecStoreFixture::json(R"([
            {"_type": "x.SlotMachineSpec", "id": 100, "theme": "Lucky Star"},
            {"_type": "x.SlotMachineSpec", "id": 200, "tournament": true, "currency": "TOURNAMENT_CHIPS"},
            {"_type": "x.SlotMachineSpec", "id": 300, "slotMachineStateClass": "com.vantrelgames.slots.data.TestMachineState"}
        ])"));
        models.in->mapInstance<ConsoleModel>(log);
        player->setPlayerId("5150");
        models.in->mapInstance<PlayerModel>(player);
        models.in->mapInstance(actions);
        bank = models.in->instantiate<SlotsBankModel>();
        heard.push_back(betResponse->add([this](const ValueList& v) {
            auto record = v.at(0).asHost<SlotsBetResponse>();
            responses.push_back(record);
            events.push_back("spin " + std::to_string(record ? record->specId : -1));
        }));
        heard.push_back(betFailure->add(
            [this](const ValueList& v) { events.push_back("SlotsBetFailure " + Coercion::toText(v.at(0))); }));
        service = std::make_unique<OpenSlotsService>(dependencies(), collaborators());
    }

    VTGSlotsService::Collaborators collaborators() {
        VTGSlotsService::Collaborators c;
        c.bank = bank;
        c.player = player;
        c.betResponse = betResponse;
        c.betFailure = betFailure;
        c.actions = actions;
        c.specs = std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &store.specs);
        c.stats = stats;
        c.promotions = [this] { return promotions; };
        c.actionSignal = [this](const std::string& name) -> std::shared_ptr<ActionCommandSignal> {
            auto& signal = actionSignals[name];
            if (!signal) {
                signal = std::make_shared<ActionCommandSignal>();
                heard.push_back(signal->add([this, name](const ValueList& v) {
                    auto action = v.at(0).asHost<ActionData>();
                    events.push_back("action " + name + " r" + std::to_string(action ? action->revision : -1));
                }));
            }
            return signal;
        };
        return c;
    }

    std::shared_ptr<SlotMachineSpec> machine(int32_t id) {
        return std::dynamic_pointer_cast<SlotMachineSpec>(store.specs.getSpec("SlotMachineSpec", id));
    }
    // As a sit answer leaves the bank model.
    void seat(double gameId, int32_t revision, int32_t specId = 100) {
        bank->id = gameId;
        bank->revision = revision;
        bank->spec = machine(specId);
    }
    // The body of the i-th request sent, its fields in order.
    std::vector<std::string> fieldsOf(std::size_t i) const { return formNames(sentBody(i)); }
    std::string field(std::size_t i, std::string_view name) const { return formField(sentBody(i), name).value_or("<none>"); }
    // Frames of about 1/60 s each, the wall clock moving with them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The wall clock moves by `ms`, then one frame runs.
    void after(int64_t ms) {
        clock->advance(ms);
        frame();
    }

    PlayerModelFixture models;
    SpecStoreFixture store;
    std::shared_ptr<VTGSlotsPlayerModel> player = models.make<VTGSlotsPlayerModel>();
    std::shared_ptr<ActionModel> actions = std::make_shared<ActionModel>();
    std::shared_ptr<SlotsBankModel> bank;
    std::shared_ptr<BetableSlotsBetResponseSignal> betResponse = std::make_shared<BetableSlotsBetResponseSignal>();
    std::shared_ptr<SlotsBetFailure> betFailure = std::make_shared<SlotsBetFailure>();
    std::shared_ptr<RecordingStats> stats = std::make_shared<RecordingStats>();
    std::shared_ptr<RecordingPromotionsService> promotions = std::make_shared<RecordingPromotionsService>(events);
    std::map<std::string, std::shared_ptr<ActionCommandSignal>> actionSignals;
    std::vector<std::shared_ptr<SlotsBetResponse>> responses;
    std::vector<Connection> heard;
    std::unique_ptr<OpenSlotsService> service;
};

}  // namespace lumi::testing
