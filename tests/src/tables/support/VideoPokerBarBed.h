/*
 * A test fixture that shows the real video poker control bar while its surroundings are recorded
 * or filled with test data. The constructor maps the machine's spec, the player and the signals,
 * so that they are there when the bar and its mediator are made. openBar() then readies the
 * bundles, adds the bar and gives it a sound list. After that a test drives the bar with press()
 * and step(), and reads the outcome from log, dones, totals and played(). closeBar() takes the bar
 * down while the mapped members still live.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/animations/ControlsAnimationManager.h"
#include "controls/util/ControlsClasses.h"
#include "core/record/FunctionValue.h"
#include "core/signals/DeviceProfileChangedSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/screen/view/ScreenFixture.h"
#include "src/server/support/PlayerModelFixture.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/mediator/VideoPokerControlsMediator.h"
#include "tables/util/TablesCardClasses.h"
#include "tables/view/VideoPokerControlsView.h"

namespace lumi::testing {

// The test host of the video poker control bar: machine 9 (line bets 10 from level 1, 50 from
// level 3, 250 from level 10), a player of 5000 chips whose level follows the level table of
// the player fixture (levels 1, 2, 3 and 4 begin at 0, 100, 300 and 700 xp), the pop-up queue,
// the named signals (each dispatch written to `log`) and the bar's bundle "VpControls".
//
// The bar's layout: the five machine buttons tagged with their names, "HomeButton", the
// odometers "TotalBet", "PlayerChips" and "Level", the experience bar (600 wide) with its
// fill, the labels "infoMessage1" and "infoMessage2", and the hosts of the four sub-screens,
// whose bundles are ready too. Its animations: "infoMessage1" and "infoMessage2" fade their
// label to 0.5 in 1 s; "MoveXpBar" moves the fill's width in 0.5 s.
class VideoPokerBarBed : public ScreenTest {
protected:
    static constexpr int32_t SPEC_ID = 9;

    VideoPokerBarBed() {
        registerControlsElements(*registry);
        registerTablesElements(*registry);
        // The class is added only when the registry lacks it, so a registry that already knows the
        // odometer is not given a second one.
        if (!registry->findClass("test.Odometer"))
            registry->add(
                ReflectClassBuilder<FakeOdometer>("test.Odometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        // The tween clock is shared by the whole process, so tweens left by an earlier test would
        // otherwise move on with this one's steps.
        TweenClock::global().killAll();
        mediatorMap.map<VideoPokerControlsView, VideoPokerControlsMediator>();

        spec->setId(SPEC_ID);
        // The keys are levels written as strings. Level 1 brings two bets, so a raise from 10 to
        // 20 needs no level-up, while 50 needs level 3.
        spec->validLineBetsByLevel = {{"1", {10, 20}}, {"3", {50}}, {"10", {250}}};
        players.specs.addSpec(spec);
        slotsPlayer = players.make<VTGSlotsPlayerModel>();
        slotsPlayer->setChips(5000);
        // One player object stands behind both types, so chips or xp changed through one mapping
        // are seen through the other.
        injector->mapInstance<VTGSlotsPlayerModel>(slotsPlayer);
        injector->mapInstance<PlayerModel>(slotsPlayer);
        // The pointer has an empty owner: it neither counts nor deletes. The specs belong to
        // players, so the mapping is good only while this bed lives.
        injector->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &players.specs));
        injector->mapInstance<SoundManager>(recorder.global);
        injector->mapInstance<PopupQueue>(popups);
        injector->mapInstance<DeviceProfileChangedSignal>(deviceProfileChanged, "DeviceProfileChanged");
        for (const char* name : {"LeaveSignal", "ShowSpinnerSignal", "HideSpinnerSignal", "RefreshFacebookConnectSignal",
                                 SlotsSideBarView::SLIDE_OUT_SIGNAL.data(), "TournamentSideBarSlideInSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            // The lambda keeps the pointer to the name, not a copy of its text, so a name added to
            // this list must outlive the bed, as a literal does.
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        for (const char* name : {"ShowStoreSignal", "ShowControlsMenuSignal"}) {
            auto signal = std::make_shared<PopupSignal>(std::string(name));
            injector->mapInstance<PopupSignal>(signal, name);
            connections.push_back(signal->add([this, name](const ValueList& values) {
                log.push_back(name);
                // An entry is pushed even for a dispatch without arguments, as null, so the n-th
                // entry of dones belongs to the n-th pop-up name in log.
                dones.push_back(values.empty() ? nullptr : values[0].asHost<FunctionValue>());
            }));
        }
    }
    // The bar goes down here, before the members are destroyed, because its removal may still
    // reach the player, the signals and the lists. If a test has already closed it, nothing
    // happens.
    ~VideoPokerBarBed() override { closeBar(); }

    // The params text is pasted in right after the name, so it must begin with a comma, as in ,
    // "x": 100. An empty tag leaves customParams an empty object.
    static std::string element(const std::string& cls, const std::string& name, const std::string& tag,
                               const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "params": {"name": ")" + name + "\"" + params + R"(}, "customParams": {)" +
               (tag.empty() ? "" : R"("tag": ")" + tag + R"(")") + "}}";
    }
    static std::string bar(const std::string& name, double width, double x) {
        return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": )" + std::to_string(width) +
               R"(}, {"value": 10}], "params": {"name": ")" + name + R"(", "x": )" + std::to_string(x) +
               R"(}, "customParams": {}})";
    }
    std::string barLayout() const {
        std::vector<std::string> children;
        double x = 0;
        // The buttons stand at x 0, 100, 200, 300 and 400 and are 50 wide, so no two overlap.
        for (const char* button : {"DrawButton", "DealButton", "LowerBetButton", "RaiseBetButton", "HelpButton"}) {
            children.push_back(element("control.controls.Button", button, button,
                                       R"(, "x": )" + std::to_string(x) + R"(, "y": 500, "width": 50, "height": 50)"));
            x += 100;
        }
        children.push_back(element("control.controls.Button", "HomeButton", ""));
        if (withTotalBet) children.push_back(element("test.Odometer", "TotalBet", "TotalBet"));
        children.push_back(element("test.Odometer", "PlayerChips", ""));
        children.push_back(element("test.Odometer", "Level", ""));
        children.push_back(bar("LevelXpBar", 600, 0));
        children.push_back(bar("LevelXpBarFill", 20, 0));
        for (const char* label : {"infoMessage1", "infoMessage2"}) children.push_back(element("ui.controls.LocLabel", label, ""));
        for (const char* host : {"LevelUp", "RateUs", "TournamentSideBar", "SideBar"})
            children.push_back(element("scene.display.Sprite", host, ""));
        std::string joined;
        for (const auto& child : children) joined += (joined.empty() ? "" : ",") + child;
        return layout(joined);
    }
    static std::string animations() {
        auto fade = [](const std::string& target) {
            return R"({"tweenType": "motion.Tween", "target": ")" + target + R"(", "duration": 1, "to": {"alpha": 0.5}})";
        };
        // MoveXpBar names no target, unlike the two fades. Its text needs the J delimiter because
        // "(XpBarWidth)" contains a parenthesis followed by a quote, which would end a plain raw
        // string.
        return R"({"infoMessage1": )" + fade("infoMessage1") + R"(, "infoMessage2": )" + fade("infoMessage2") +
               R"J(, "MoveXpBar": {"tweenType": "motion.Tween", "duration": 0.5, "ease": "Linear.easeNone", "to": {"width": "(XpBarWidth)"}}})J";
    }

    // The bar on "hud", frames until its layout is complete; its sounds are then the coin
    // sounds and the two rollovers.
    std::shared_ptr<VideoPokerControlsView> openBar() {
        // All bundles are made ready before the bar is created, those of the sub-screens included,
        // so no load has to wait for one that never comes.
        readyBundle("VpControls", {{"Controls_layout", barLayout()}, {"Animation", animations()}});
        readyBundle("LevelUpSimple", {{"LevelUpSimple_layout", layout("")}});
        readyBundle("RateUs", {{"RateUs_layout", layout("")}});
        readyBundle("TournamentSlideOut", {{"SlideMenu_Out_layout", layout("")}});
        readyBundle("SidebarHUD", {{"SidebarHUD_layout", layout("")}});
        readyBundle("TournamentCards");
        barView = std::make_shared<VideoPokerControlsView>(SPEC_ID);
        // The list is emptied and the listener attached before the bar is added, so totals sent
        // while it loads are kept and those of an earlier bar are gone. A dispatch without a
        // number counts as -1.
        totals.clear();
        connections.push_back(barView->betAmountSetSignal().add([this](const ValueList& values) {
            totals.push_back(values.empty() ? -1 : values[0].asNumber().value_or(-1));
        }));
        add(barView, "hud");
        // A bar that is torn down also ends the wait, so the returned view may be one that failed
        // to load; a test of failures checks tornDown().
        frameUntil([&] { return barView->isLoaded() || barView->tornDown(); }, 20);
        if (auto sounds = barView->localSoundManager()) {
            // Loaded apart from the bar's bundles, a sound stays playing: its load never answers.
            sounds->setResourceBundles(std::nullopt);
            std::string list;
            for (const char* name : {"Bet", "MaxBet", "IncrBet1", "IncrBet2", "IncrBet3", "IncrBet4", "IncrBet5",
                                     "buttonRollover", "drawButtonRollover"}) {
                list += std::string(list.empty() ? "" : ", ") + "\"" + name + R"(": {"url": "s/)" + name + "\"}";
            }
            sounds->loadSoundListFromData(json::parse(R"({"soundList": {)" + list + "}}").value, Value());
        }
        return barView;
    }
    void closeBar() {
        if (!barView) return;
        // Removal comes first and gets a frame to take effect before the bar is disposed. Once
        // barView is reset, control(), press() and played() must not be called, as they use it
        // unchecked.
        barView->removeFromParent();
        frame();
        barView->dispose();
        barView.reset();
    }
    std::shared_ptr<VideoPokerControlsMediator> mediator() const {
        return std::dynamic_pointer_cast<VideoPokerControlsMediator>(mediatorMap.mediatorOf(barView));
    }
    template <class T = DisplayObject>
    std::shared_ptr<T> control(const std::string& name) const {
        // The result is null both for an unknown name and for a control of another type.
        return std::dynamic_pointer_cast<T>(barView->getControl(name));
    }
    // The event is sent straight to the button without a touch, and the lookup is not checked, so
    // the name must be that of a button in the layout.
    void press(const std::string& name) { control<ui::Button>(name)->dispatchEventWith(ui::Button::TRIGGERED); }
    // The bar's sounds started since the last call, in order.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        auto manager = barView->localSoundManager();
        if (!manager) return names;
        for (const auto& sound : manager->playingSounds()) names.push_back(sound->name());
        // Stopping is what makes the next call start afresh. It is a second pass so that the list
        // of playing sounds is not changed while it is walked.
        for (const auto& name : names) manager->stopSoundBySoundId(name);
        return names;
    }
    // Frames with a tenth of a second each on the tween clock.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The frame comes before the clock, so a tween begun in it already gets this tenth.
            // Five steps cover the 0.5 s of MoveXpBar.
            frame();
            TweenClock::global().advance(0.1);
        }
    }

    // Read by barLayout(), so it must be set before openBar(); false leaves the "TotalBet"
    // odometer out.
    bool withTotalBet = true;
    PlayerModelFixture players;
    SoundRecorder recorder;
    std::shared_ptr<VideoPokerSpec> spec = std::make_shared<VideoPokerSpec>();
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer;
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<DeviceProfileChangedSignal> deviceProfileChanged = std::make_shared<DeviceProfileChangedSignal>();
    Lines log;
    std::vector<std::shared_ptr<FunctionValue>> dones;
    std::vector<double> totals;
    std::vector<Connection> connections;
    std::shared_ptr<VideoPokerControlsView> barView;
};

}  // namespace lumi::testing
