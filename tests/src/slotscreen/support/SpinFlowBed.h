#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/model/MessageBoxData.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/dataModel/SoundDocument.h"
#include "slots/dataModel/slots/LockedReelInfo.h"
#include "slots/dataModel/slots/NudgeOutcome.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slots/util/ReelEngine.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/slotscreen/support/SlotFlowBed.h"

namespace lumi::testing {

// The slots service of the spin tests: a bet is noted as "bet <line bet> lines <count> table <id>".
class SpinSlotsService : public FlowSlotsService {
public:
    void bet(double lineBet, const std::vector<std::vector<int32_t>>& paylines, double tableId) override {
        calls.push_back("bet " + std::to_string(static_cast<int>(lineBet)) + " lines " + std::to_string(paylines.size()) +
                        " table " + std::to_string(static_cast<int>(tableId)));
        ++bets;
    }
    int bets = 0;
};

// The flow bed for spins: the player sits at table 44 with 1,000,000 chips and bets 100 a
// spin; the reel engine's, the failure's, the message box's and the loading signals are
// there (each dispatch noted in `heard`); the theme's sounds "spinSound", "reelStopSound",
// "freeSpin", "freeSpinReelStopSound" and "CantAffordSpin" and the global "UI_Slots_AutoPlay"
// load from a loader that never answers, so that played() can list what started.
// The recorder outlives the screen and its sounds, which still reach its loader when they go.
struct SpinSoundRecorder {
    SoundRecorder recorder;
};

class SpinFlowBed : protected SpinSoundRecorder, public SlotFlowBed {
protected:
    SpinFlowBed() {
        slots = spinSlots;
        injector->mapInstance<ISlotsService>(spinSlots);
        for (const char* name : {"SlotsReelsStarted", "SlotsReelStopped", "SlotsReelsStopped", "SlotsNudgesComplete",
                                 "HideLoadingViewSignal", "SlotsBetSpinSignal"}) {
            auto s = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(s, name);
            if (std::string(name) != "SlotsReelStopped") record(*s, name);
        }
        injector->mapInstance(failure);
        injector->mapInstance(messageBox);
        messageBox->add([this](const ValueList& v) { boxes.push_back(v[0].asHost<MessageBoxData>()); });
        sounds = recorder.global;
        injector->mapInstance(sounds);
        recorder.global->mergeDocument(sounds::SoundDocument::readDocument(
            json::parse(R"({"soundList": {"UI_Slots_AutoPlay": {"url": "s/UI_Slots_AutoPlay"}}})").value,
            sounds::SoundDocument::sharedMapper()));
        extraResources.emplace_back(
            "Sounds", R"({"sound": {"soundList": {"spinSound": {"url": "s/spin"}, "reelStopSound": {"url": "s/stop"},
                      "freeSpin": {"url": "s/freeSpin"}, "freeSpinReelStopSound": {"url": "s/freeStop"},
                      "CantAffordSpin": {"url": "s/cant"}, "spinStartSound": {"url": "s/start"}}}})");
        slotsPlayer->atTable(44);
    }

    // Laid out and through the intro, in idle.
    void toIdle() {
        openFlow();
        ASSERT_TRUE(mediator);
        // Loaded apart from the theme's bundle, a sound stays playing: its load never answers.
        if (view->localSoundManager()) view->localSoundManager()->setResourceBundles(std::nullopt);
        intro();
    }
    void press() { bar().spinButtonSignal().dispatch(); }
    std::shared_ptr<ReelEngine> engine() const { return view->reelEngine(); }
    bool landing() const { return engine()->reelState() != ReelEngine::STATE_SPINNING; }
    // An answer landing on stops 0 with the given payout and nudge steps.
    static std::shared_ptr<SlotsBetResponse> answer(double payout = 0, std::vector<std::vector<int32_t>> nudgeSteps = {}) {
        auto r = std::make_shared<SlotsBetResponse>();
        r->reelSetName = "Base";
        r->window = std::vector<std::vector<std::string>>{
            {"S0", "S0", "S0", "S0", "S0"}, {"S1", "S1", "S1", "S1", "S1"}, {"S2", "S2", "S2", "S2", "S2"}};
        r->stops = std::vector<int32_t>{0, 0, 0, 0, 0};
        r->payout = payout;
        r->endingChips = 999'900 + payout;
        r->finalChips = 999'900 + payout;
        r->endingXp = 1234;
        for (auto& nudges : nudgeSteps) {
            auto step = std::make_shared<NudgeOutcome>();
            step->nudges = nudges;
            r->nudgeOutcomes.push_back(step);
        }
        return r;
    }
    void answerWith(const std::shared_ptr<SlotsBetResponse>& r) {
        betResponse->dispatch(Value(std::static_pointer_cast<HostObject>(r)));
    }
    // The sounds started on the screen's and the global manager since the last call, by name.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (auto* manager : {static_cast<sounds::BaseSoundManager*>(view->localSoundManager().get()),
                              static_cast<sounds::BaseSoundManager*>(recorder.global.get())}) {
            if (!manager) continue;
            std::vector<std::string> now;
            for (const auto& sound : manager->playingSounds()) now.push_back(sound->name());
            for (const auto& name : now) manager->stopSoundBySoundId(name);
            names.insert(names.end(), now.begin(), now.end());
        }
        return names;
    }
    int count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool heardLine(const std::string& line) const { return count(heard, line) > 0; }
    // The stat lines of the log, without their time.
    std::vector<std::string> stats(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : bed.bed.log.lines)
            if (line.rfind("stat " + prefix, 0) == 0) out.push_back(line);
        return out;
    }

    std::shared_ptr<SpinSlotsService> spinSlots = std::make_shared<SpinSlotsService>();
    std::shared_ptr<SlotsBetFailure> failure = std::make_shared<SlotsBetFailure>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
};

}  // namespace lumi::testing
