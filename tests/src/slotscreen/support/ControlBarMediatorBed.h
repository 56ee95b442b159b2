/*
 * Runs the slot control bar together with its real mediator, against fakes that write what reaches
 * them into one shared log, so a test can check the order of calls across services and signals.
 * The constructor fills the injector; openMediatedBar then patches the bar's layout text, puts the
 * bar on the stage and gives it a sound list. From there a test drives the bar with press or
 * setBet, answers kept callbacks such as sitSuccess, and reads log, boxes, dones or played.
 * Changes to barParts must be made before the bar is opened, because the layout text is built
 * there.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/signals/DeviceProfileChangedSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/json/JsonReader.h"
#include "server/model/LoginModel.h"
#include "server/service/ISlotsService.h"
#include "resources/sounds/dataModel/SoundDocument.h"
#include "resources/sounds/Sound.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/server/support/SessionServiceFakes.h"
#include "src/slotscreen/support/ControlBarBed.h"

namespace lumi::testing {

// The slots service as the bar's controller uses it: sits and leaves are written to the log
// (a sit with whether the bank's poll ran at that moment) and answered by the test.
class FakeSlots : public ISlotsService {
public:
    FakeSlots(Log& log, std::shared_ptr<SlotsBankModel> bank) : log_(log), bank_(std::move(bank)) {}
    // The bank's polling state is read during the call, so the log shows whether polling had
    // stopped by then: a sit for 7 writes "sit 7 polling" or "sit 7 still". The callbacks are
    // kept, not run, and a second sit replaces them.
    void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) override {
        log_.push_back("sit " + std::to_string(specId) + (bank_->isPolling() ? " polling" : " still"));
        sitSuccess = std::move(success);
        sitFailure = std::move(failure);
    }
    void sitAtTournament(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtGame(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    // The failure callback only shows in the log text and is then dropped, so a test can answer a
    // leave with success alone. A later leave replaces the kept callback.
    void leave(ServiceCallback success, ServiceCallback failure) override {
        log_.push_back(std::string("leave") + (failure ? " with failure" : ""));
        leaveSuccess = std::move(success);
    }

    ServiceCallback sitSuccess, sitFailure, leaveSuccess;

private:
    Log& log_;
    std::shared_ptr<SlotsBankModel> bank_;
};

// The slot control bar with its real controller: the bar's layout also holds "HomeButton" and
// "MaxBetButton" and a "PlayerChipsBar" 500 wide (each unless left out); the bar's sounds are the bet sounds and the
// rollover sounds, the global list holds the auto-play stop, and played() lists the sounds started. The player is a guest at game 5 with a balance of 600; the
// social, login and player services, the slots service and the named signals write to `log`.
class ControlBarMediatorBed : public ControlBarBed {
protected:
    ControlBarMediatorBed() {
        mediatorMap.map<SlotsTemplateControlsView, SlotsTemplateControlsMediator>();
        injector->mapInstance<SoundManager>(sounds.global);
        sounds.global->mergeDocument(sounds::SoundDocument::readDocument(
            json::parse(R"({"soundList": {"UI_Slots_AutoPlay_Stop": {"url": "s/UI_Slots_AutoPlay_Stop"}}})").value,
            sounds::SoundDocument::sharedMapper()));
        slotsPlayer->setChips(600);
        login->setSn(std::string(LoginModel::SN_GUEST));
        // The base constructor mapped the same object as VTGSlotsPlayerModel, so code that asks
        // for either type sees the same chips.
        injector->mapInstance<PlayerModel>(slotsPlayer);
        injector->mapInstance<LoginModel>(login);
        injector->mapInstance<IFacebookService>(facebook);
        injector->mapInstance<ILoginService>(loginService);
        injector->mapInstance<IPlayerService>(playerService);
        injector->mapInstance<PopupQueue>(popups);
        injector->mapInstance<DisplayMessageBoxSignal>(messageBox);
        injector->mapInstance<DeviceProfileChangedSignal>(deviceProfileChanged, "DeviceProfileChanged");
        bank->inject(*injector);
        bank->id = 5;
        injector->mapInstance<SlotsBankModel>(bank);
        injector->mapInstance<ISlotsService>(slots);
        // The captured names point to string literals, so they stay valid after the loop. The
        // listener drops the dispatched values and logs the bare name; the map lets a test
        // dispatch these signals itself.
        for (const char* name : {"ShowSpinnerSignal", "HideSpinnerSignal", "RefreshFacebookConnectSignal", "LeaveSignal",
                                 "CheckChallengeProgressSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            named[name] = signal;
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        for (const char* name : {"ShowStoreSignal", "ShowControlsMenuSignal"}) {
            auto signal = std::make_shared<PopupSignal>(std::string(name));
            injector->mapInstance<PopupSignal>(signal, name);
            // One entry goes into dones per dispatch, null when no value came with it, so the
            // entries stay in step with the log lines of these two signals.
            connections.push_back(signal->add([this, name](const ValueList& values) {
                log.push_back(name);
                dones.push_back(values.empty() ? nullptr : values[0].asHost<FunctionValue>());
            }));
        }
        connections.push_back(messageBox->add([this](const ValueList& values) {
            // The first value is read without a check, so a dispatch must carry its MessageBoxData
            // there. The box is stored first because the log line takes the title from it.
            boxes.push_back(values[0].asHost<MessageBoxData>());
            log.push_back("box " + boxes.back()->title);
        }));
    }

    // The bar goes before the sound recorder, whose loader its sounds still reach.
    ~ControlBarMediatorBed() override { closeBar(); }

    // The destructor calls this while the members of this class still exist; the base destructor
    // runs after they are gone. The final reset makes the base destructor skip its own removal of
    // the bar and lets a second call return at once.
    void closeBar() {
        if (!barView) return;
        barView->removeFromParent();
        frame();
        barView->dispose();
        barView.reset();
    }
    // Both flags change the layout text between useBarBundle, which makes it, and readyBundle,
    // which hands it over. The wait also ends when the bar is torn down, so a test that expects a
    // loaded bar has to check for it.
    std::shared_ptr<SlotsTemplateControlsView> openMediatedBar(bool withMaxBetButton = true, bool withChipsBar = true) {
        // A new bar has its own bet signal. Without this reset announced() would rely on its
        // listener on the former bar and miss the bets of the new one.
        announcing_ = false;
        announced_.clear();
        useBarBundle();
        // Entry 0 is "Controls_layout" because useBarBundle lists it first; another order there
        // would make this code patch the wrong resource. The reference is taken after that call,
        // which assigns the whole list anew.
        std::string& text = controlsResources[0].second;
        const std::string chipsBar = element("scene.display.Sprite", "PlayerChipsBar");
        // The search works because element() builds the very string that barLayout() put in; if
        // the two differ, replace throws std::out_of_range. Without the chips bar an untagged
        // Sprite takes its place, which keeps the commas of the child list right.
        text.replace(text.find(chipsBar), chipsBar.size(),
                     withChipsBar ? R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 500}, {"value": 40}],)"
                                    R"( "params": {"name": "PlayerChipsBar"}, "customParams": {"tag": "PlayerChipsBar"}})"
                                  : R"({"cls": "scene.display.Sprite", "params": {"name": "Elsewhere"}, "customParams": {}})");
        const std::string children = R"("children": [)";
        // The new buttons go in front of the first child, so the comma after each of them is valid
        // JSON as long as the list is not empty. With both buttons it begins HomeButton,
        // MaxBetButton, SpinButton.
        text.insert(text.find(children) + children.size(),
                    element("control.controls.Button", "HomeButton") + "," +
                        (withMaxBetButton ? element("control.controls.Button", "MaxBetButton") + "," : ""));
        readyBundle("Controls", controlsResources);
        barView = std::make_shared<SlotsTemplateControlsView>(SPEC_ID);
        add(barView, "hud");
        frameUntil([&] { return barView->isLoaded() || barView->tornDown(); }, 20);
        if (barView->localSoundManager()) {
            // Loaded apart from the bar's bundles, a sound stays playing: its load never answers.
            barView->localSoundManager()->setResourceBundles(std::nullopt);
            std::string list;
            // Each name becomes an entry with a url of its own, so "Bet" gives "Bet": {"url":
            // "s/Bet"}. The comma goes before an entry, except the first, to keep the JSON valid.
            for (const char* name : {"Bet", "MaxBet", "IncrBet1", "IncrBet2", "IncrBet3", "IncrBet0", "spinButtonRollover",
                                     "buttonRollover"}) {
                list += std::string(list.empty() ? "" : ", ") + "\"" + name + R"(": {"url": "s/)" + name + "\"}";
            }
            barView->localSoundManager()->loadSoundListFromData(json::parse(R"({"soundList": {)" + list + "}}").value,
                                                                Value());
        }
        return barView;
    }
    std::shared_ptr<SlotsTemplateControlsMediator> mediator() const {
        // Looked up on each call, so it follows the bar now open. The result is null if the
        // mediator found is of another type.
        return std::dynamic_pointer_cast<SlotsTemplateControlsMediator>(mediatorMap.mediatorOf(barView));
    }
    // The event is dispatched straight on the button, without a touch passing through the display
    // tree. The name must belong to a ui::Button, since a failed cast gives null and is
    // dereferenced here.
    void press(const std::string& name) { control<ui::Button>(name)->dispatchEventWith(ui::Button::TRIGGERED); }
    // The sounds started on the bar's and the global manager since the last call, by name
    // (their loads never answer, so each stays among the playing sounds).
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (auto* manager : {static_cast<sounds::BaseSoundManager*>(barView->localSoundManager().get()),
                                    static_cast<sounds::BaseSoundManager*>(sounds.global.get())}) {
            if (!manager) continue;
            // Names are collected before the stops, because stopping a sound may change the list
            // being walked. The stops are what keep a sound from being reported again by the next
            // call. The bar's sounds come before the global ones, whatever order they started in.
            for (const auto& sound : manager->playingSounds()) names.push_back(sound->name());
            for (const auto& name : names) manager->stopSoundBySoundId(name);
        }
        return names;
    }
    // How often a signal fired.
    int* count(BaseSignal& signal) {
        // The number lives on the heap, so the pointer handed out stays valid when the vector
        // grows. It lasts as long as the bed.
        counts.push_back(std::make_unique<int>(0));
        int* n = counts.back().get();
        connections.push_back(signal.add([n](const ValueList&) { ++*n; }));
        return n;
    }
    // Every line bet the bar announces.
    std::vector<double>& announced() {
        // Listening starts with the first call after a bar is opened, so call this before the
        // action whose bets matter. The returned list keeps filling afterwards. A dispatch without
        // a number as its first value is recorded as -1.
        if (!announcing_) {
            announcing_ = true;
            connections.push_back(barView->betAmountSetSignal().add([this](const ValueList& values) {
                announced_.push_back(values.empty() ? -1 : values[0].asNumber().value_or(-1));
            }));
        }
        return announced_;
    }
    void setBet(int32_t index) {
        // The view holds the index and the bet apart, so both are set here to keep them in
        // agreement.
        barView->setBetIndex(index);
        barView->setLineBet(barView->validLineBetAt(index));
    }

    SoundRecorder sounds;
    // Must stay above the fakes, which take a reference to it in their initialisers.
    Log log;
    std::shared_ptr<LoginModel> login = std::make_shared<LoginModel>();
    std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>(log);
    std::shared_ptr<FakeLogin> loginService = std::make_shared<FakeLogin>(log);
    std::shared_ptr<FakePlayers> playerService = std::make_shared<FakePlayers>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::shared_ptr<DeviceProfileChangedSignal> deviceProfileChanged = std::make_shared<DeviceProfileChangedSignal>();
    // Must stay above slots, whose initialiser copies this pointer; members are initialised in the
    // order they are declared.
    std::shared_ptr<SlotsBankModel> bank = std::make_shared<SlotsBankModel>();
    std::shared_ptr<FakeSlots> slots = std::make_shared<FakeSlots>(log, bank);
    std::map<std::string, std::shared_ptr<BaseSignal>> named;
    std::vector<std::shared_ptr<FunctionValue>> dones;
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
    std::vector<std::unique_ptr<int>> counts;
    std::vector<Connection> connections;

private:
    // True once announced() has connected to the bar now open.
    bool announcing_ = false;
    std::vector<double> announced_;
};

}  // namespace lumi::testing
