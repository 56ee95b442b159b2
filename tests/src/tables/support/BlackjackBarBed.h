#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/sounds/MiniSoundManager.h"
#include "src/controls/support/HudBed.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/tables/support/TableHost.h"
#include "support/TableServiceBed.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/mediator/BlackjackControlsMediator.h"
#include "tables/view/BlackjackControlsView.h"

namespace lumi::testing {

// The "Variables" of the bar's bundle: slides of half a second between these x values.
inline const char* kBarVariables = R"({"SlideDuration": 0.5, "ShowBetPanelX": 100, "HideBetPanelX": -400,
    "ShowInsurancePanelX": 120, "HideInsurancePanelX": -420, "ShowSplitX": 140, "ShowDoubleDownX": 160,
    "HidePlayPanelX": -440})";

// The bar's bundle: the HUD bar's chips meter (300 wide), chips (100 wide), level and home
// button, the credit chip and the double-down indicator, the deal and hit buttons, the bet
// odometer, and the panels "Bet" (raise, lower), "Insurance" (accept, decline) and "Play"
// (double down, split, stand), each panel first at x 0 and every control tagged with its
// name. Every button that has a label pair
// has its two labels "<button>On" and "<button>Off". "HUDBounce" fades its target to 0.5 in
// 0.2 s.
struct BlackjackBarBundle {
    // Tagged with its name unless another tag is given, as the bar's layouts are.
    static std::string element(const std::string& cls, const std::string& name, const std::string& tag = "",
                               const std::string& children = "") {
        return R"({"cls": ")" + cls + R"(", "params": {"name": ")" + name + R"("}, "customParams": {"tag": ")" +
               (tag.empty() ? name : tag) + "\"}" +
               (children.empty() ? "" : R"(, "children": [)" + children + "]") + "},";
    }
    static std::string button(const std::string& name, const std::string& pair = "") {
        std::string text = element("control.controls.Button", name);
        if (!pair.empty()) {
            text += element("control.controls.Label", name + "On", pair);
            text += element("control.controls.Label", name + "Off", pair);
        }
        return text;
    }
    static std::string panel(const std::string& name, std::string children) {
        children.pop_back();
        return element("control.controls.LayoutGroup", name, "", children);
    }
    std::string layout() const {
        std::string chipsFace = HudBundle::quad("ChipsFace", 100, 0);
        chipsFace.pop_back();
        std::string children = HudBundle::quad("PlayerChipsMeter", 300, 0) +
                               element("test.Odometer", "PlayerChips", "", chipsFace) +
                               element("test.Odometer", "Level") + button("HomeButton") +
                               element("scene.display.Sprite", "CreditChip") +
                               element("scene.display.Sprite", "DoubleDownIndicator") +
                               button("DealButton", "DealButtonLabel") + button("HitButton", "HitButtonLabel") +
                               element("test.Odometer", "BetAmountOdometer") +
                               panel("Bet", button("RaiseBetButton") + button("LowerBetButton")) +
                               panel("Insurance", button("AcceptButton", "AcceptButtonLabel") +
                                                      button("DeclineButton", "DeclineButtonLabel")) +
                               panel("Play", button("DoubleDownButton", "DoubleDownLabel") +
                                                 button("SplitButton", "SplitButtonLabel") +
                                                 button("StandButton", "StandButtonLabel"));
        children.pop_back();
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "root"},
            "children": [)" + children + "]}}";
    }
    static std::string animations() {
        return R"({"HUDBounce": {"tweenType": "motion.Tween", "duration": 0.2, "ease": "Linear.easeNone",
            "to": {"alpha": 0.5}}})";
    }

    std::string variables = kBarVariables;
};

// The blackjack bar with its real controller on "hud", over the HUD bar's bed: the table
// model and the real table service (over a scripted transport, every request written down),
// "LeaveSignal", and a table screen stand-in whose spec has the limits 100 to 1000. The player
// sits at seat 2 with a table balance of 5000; the table is in its betting state. The bar's
// sounds show in sounds().
struct BlackjackBarBed : HudBed {
    static constexpr int32_t SEAT = 2;

    BlackjackBarBed() {
        mediators->map<BlackjackControlsView, BlackjackControlsMediator>();
        player = table.player;
        player->setChips(5000);
        player->setSeatNumber(SEAT);
        in->mapInstance<VTGSlotsPlayerModel>(player);
        in->mapInstance<PlayerModel>(player);
        in->mapInstance<TableModel>(table.model);
        in->mapInstance<TableService>(table.service);
        in->mapInstance<BaseSignal>(table.leave, "LeaveSignal");
        in->mapInstance<SoundManager>(recorder.global);
        spec->minBet = 100;
        spec->maxBet = 1000;
        host.tableSpec = spec;
        table.model->spec = spec;
        table.model->setState(std::string("BET"));
        TweenClock::global().killAll();
    }
    ~BlackjackBarBed() {
        layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
        bar.reset();
        TweenClock::global().killAll();
    }

    // A bundle of the resource manager, ready, holding JSON resources by name.
    void readyBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& json) {
        auto bundle = manager->createResourceBundle(name);
        for (const auto& [item, text] : json) {
            auto resource = manager->insertResource(name + "/" + item + ".json", ResourceTypes::json(), Value(text));
            bundle->insertResourceItem(ResourceTypes::json(), item, resource);
        }
        bundle->setReady(true);
    }
    // Adds the bar to "hud" and runs frames until its layout is complete. The hosted screens
    // find no host in the bar's layout and are let go; their bundles are ready all the same.
    void open(const BlackjackBarBundle& bundle = {}) {
        readyBundle(BlackjackControlsView::NAME, {{"Controls_layout", bundle.layout()},
                                                  {"Animation", BlackjackBarBundle::animations()},
                                                  {"Variables", bundle.variables}});
        const std::string empty = R"({"layout": {"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "root"}}})";
        for (const char* name : {"LevelUp", "RateUs", "TournamentSlideOut", "SidebarHUD"})
            readyBundle(name, {{std::string(name) + "_layout", empty}});
        bar = std::make_shared<BlackjackControlsView>(host);
        layers->layerAddChild("hud", bar);
        ASSERT_TRUE(frameUntil([&] { return bar->isLoaded(); })) << consoleText();
        ASSERT_TRUE(bar->localSoundManager());
        // Loaded apart from the bar's bundles, a sound stays playing: its load never answers.
        bar->localSoundManager()->setResourceBundles(std::nullopt);
        std::string list;
        for (const char* id : {"Chips_Bet", "UI_BetHit", "Chips_DoubleDown", "Chips_Insurance"})
            list += std::string(list.empty() ? "" : ", ") + "\"" + id + R"(": {"url": "sfx/)" + id + ".mp3\"}";
        bar->localSoundManager()->loadSoundListFromData(json::parse(R"({"soundList": {)" + list + "}}").value, Value());
        recorder.lines.clear();
        table.take();
    }
    std::shared_ptr<BlackjackControlsMediator> barMediator() const {
        return std::dynamic_pointer_cast<BlackjackControlsMediator>(mediators->mediatorOf(bar));
    }
    template <class T = DisplayObject>
    std::shared_ptr<T> part(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(bar->getControl(name));
    }
    std::shared_ptr<ui::Button> button(const std::string& name) const { return part<ui::Button>(name); }
    // Which labels of the pair are shown: "on", "off", "" (neither) or "both".
    std::string pair(const std::string& group) const {
        const bool on = bar->getControlFromGroup(group, 0)->visible();
        const bool off = bar->getControlFromGroup(group, 1)->visible();
        return on && off ? "both" : on ? "on" : off ? "off" : "";
    }
    void pressButton(const std::string& name) { button(name)->dispatchEventWith(ui::Button::TRIGGERED); }
    // Moves the tween clock on by `seconds`, in sixtieths, and a hair past, so that what ends
    // at that moment has ended whatever the rounding of the steps.
    void run(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 1.0 / 60) TweenClock::global().advance(std::min(left, 1.0 / 60));
        TweenClock::global().advance(1e-7);
    }
    // Gives the player's seat a hand 0 with that list of enabled buttons.
    void enable(const std::vector<std::string>& buttons, int32_t seat = SEAT) {
        if (!table.model->getSeat(seat)) {
            auto data = std::make_shared<SeatData>();
            data->seatNumber = seat;
            data->clear();
            table.model->addSeat(data);
        }
        table.model->setEnabledButtons(seat, 0, buttons);
    }
    // The bar's sound ids played since the last call.
    std::vector<std::string> sounds() {
        return takePlayedSounds(recorder.lines);
    }
    double shownBet() const { return bar->betAmountOdometer()->value(); }

    SoundRecorder recorder;
    TableServiceBed table;
    TableHost host;
    std::shared_ptr<TableSpec> spec = std::make_shared<TableSpec>();
    std::shared_ptr<BlackjackControlsView> bar;
};

}  // namespace lumi::testing
