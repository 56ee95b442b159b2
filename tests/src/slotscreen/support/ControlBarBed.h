#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/animations/ControlsAnimationManager.h"
#include "core/view/DisplayFactories.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slotscreen/context/SlotScreenStartupBindings.h"
#include "slotscreen/view/slots/SlotsSubViewStandIn.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {

// What the bar's bundle "Controls" leaves out; everything is there by default.
struct BarParts {
    bool totalBet = true;
    bool smBuyButton = true;
    bool bangups = false;
    // Hosts of the machine's sub-screens.
    bool hosts = true;
};

// The slot control bar of machine 7 on "hud", built from the bundle "Controls": the layout holds
// the buttons, counters, pop-ups and hosts the bar looks up (tags as the control names), the
// "Animation" resource the bar's show and hide animations (each pop-up animation moves its
// pop-up's alpha to a value of its own: show 0.5, hide 0.25), leaving out "ShowSkipText" and
// "HideSkipText". The player's valid line bets are 100, 200, 500 and 1000, the default 200; the
// machine's bet multiplier is 25 over its three paylines. The sub-screens the bar makes by
// name are the stand-ins, each with a bundle of its own.
class ControlBarBed : public SlotScreenBed {
protected:
    ControlBarBed() {
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        TweenClock::global().killAll();
        slotsPlayer->validLineBets = {100, 200, 500, 1000};
        slotsPlayer->defaultLineBet = 200;
        injector->mapInstance<VTGSlotsPlayerModel>(slotsPlayer);
        registerSlotScreenStandIns(*factories);
        injector->mapInstance<DisplayFactories>(factories);
        spec->betMultiplier = 25;
    }
    ~ControlBarBed() override {
        if (barView) {
            barView->removeFromParent();
            frame();
            barView->dispose();
        }
        TweenClock::global().killAll();
        ScreenServices::setAnimationManagerFactory(nullptr);
    }

    // Tagged with its name unless a tag (or "-" for none) is given.
    static std::string element(const std::string& cls, const std::string& name, const std::string& tag = "") {
        const std::string t = tag.empty() ? name : tag;
        return R"({"cls": ")" + cls + R"(", "params": {"name": ")" + name + R"("}, "customParams": {)" +
               (t == "-" ? "" : R"("tag": ")" + t + R"(")") + "}}";
    }
    std::string barLayout() const {
        std::vector<std::string> children;
        for (const char* button : {"SpinButton", "SkipButton", "HelpButton", "LowerBetButton", "RaiseBetButton", "StopButton"})
            children.push_back(element("control.controls.Button", button));
        children.push_back(element("control.controls.Button", "Buy0", "BuyButton"));
        children.push_back(element("control.controls.Button", "FacebookConnectButton", "-"));
        if (barParts.smBuyButton) children.push_back(element("control.controls.Button", "SmBuyButton", "-"));
        for (const char* counter : {"WinAmount", "PickWinAmount", "PlayerChips", "Level"})
            children.push_back(element("layout.extensions.LabelOdometer", counter));
        if (barParts.totalBet) children.push_back(element("layout.extensions.LabelOdometer", "TotalBet"));
        for (const char* label : {"FreeSpinsRemaining", "FreeSpinsTotal", "PicksUsed", "PicksTotal"})
            children.push_back(element("control.controls.Label", label));
        for (const char* popup : {"WinAmountPopup", "PickWinAmountPopup", "FreeSpinsPopup", "PicksPopup", "PlayerChipsBar"})
            children.push_back(element("scene.display.Sprite", popup));
        for (const char* named : {"MaxBet", "CreditChip", "HomeArea", "FacebookButtonGroup", "FacebookRewardGroup"})
            children.push_back(element("scene.display.Sprite", named, "-"));
        if (barParts.hosts) {
            for (const char* host : {"Paytable", "RateUs", "LevelUp", "TournamentSideBar", "SideBar", "Progressive",
                                     "TournamentAward", "TournamentRefund", "TournamentFinished"})
                children.push_back(element("scene.display.Sprite", host, "-"));
        }
        return layout(join(children));
    }
    static std::string tween(const std::string& target, const std::string& to, double duration = 0.5) {
        return R"({"tweenType": "motion.Tween", )" + (target.empty() ? "" : R"("target": ")" + target + R"(", )") +
               R"("duration": )" + std::to_string(duration) + R"(, "to": )" + to + "}";
    }
    static std::string animations() {
        const std::string half = R"({"alpha": 0.5})", quarter = R"({"alpha": 0.25})";
        return "{" +
               join({"\"RefreshControls\": " + tween("SpinButton", half), "\"HideControls\": " + tween("SpinButton", quarter),
                     "\"ShowSkip\": " + tween("SkipButton", half), "\"HideSkip\": " + tween("SkipButton", quarter),
                     "\"ShowWinAmountPopup\": " + tween("", half), "\"HideWinAmountPopup\": " + tween("", quarter),
                     "\"ShowFreeSpinsPopup\": " + tween("", half), "\"HideFreeSpinsPopup\": " + tween("", quarter),
                     "\"HUDBounce\": " + tween("", half), "\"ShowHomeArea\": " + tween("HomeArea", half),
                     "\"HideHomeArea\": " + tween("HomeArea", quarter)}) +
               "}";
    }

    // The bar on "hud", frames until its layout is complete.
    // The bar's resources as the parts say, for the bar alone or under a slot screen, and the
    // bundles of its sub-screens.
    void useBarBundle() {
        for (const char* name : {"Paytable", "RateUs", "LevelUp", "TournamentSideBar", "SideBar", "Progressive",
                                 "TournamentAward", "TournamentRefund", "TournamentFinished"}) {
            readyBundle(name, {{std::string(name) + "_layout", layout("")}});
        }
        controlsResources = {{"Controls_layout", barLayout()}, {"Animation", animations()}};
        if (barParts.bangups) {
            controlsResources.emplace_back("Bangups", R"([{"soundGroup": "Small", "percentageOfBet": 100, "duration": 2}])");
        }
    }
    std::shared_ptr<SlotsTemplateControlsView> openBar() {
        useBarBundle();
        readyBundle("Controls", controlsResources);
        barView = std::make_shared<SlotsTemplateControlsView>(SPEC_ID);
        add(barView, "hud");
        frameUntil([&] { return barView->isLoaded() || barView->tornDown(); }, 20);
        return barView;
    }
    // Frames with a tenth of a second each on the tween clock.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            frame();
            TweenClock::global().advance(0.1);
        }
    }
    template <class T = DisplayObject>
    std::shared_ptr<T> control(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(barView->getControl(name));
    }
    std::string counterText(const std::string& name) const { return control<ui::Label>(name)->text(); }
    SlotsSubViewStandIn* standIn(const std::shared_ptr<BaseLayoutView>& view) const {
        return dynamic_cast<SlotsSubViewStandIn*>(view.get());
    }
    int clientErrors(const std::string& name) const {
        int n = 0;
        for (const auto& report : reports->reports) n += report.name == name;
        return n;
    }

    BarParts barParts;
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<SlotsTemplateControlsView> barView;
};

}  // namespace lumi::testing
