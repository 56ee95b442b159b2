#pragma once

// The super wheel on the "popup" layer of the lobby bed, as a HUD bar places it. Its bundle
// "SuperWheel" holds "SuperWheel_layout" (the close button, the two buy buttons, the price
// odometer and "Wheel_Container" at (100, 50)), the wheel layout "8slices_layout" (the
// "Wheel", "WheelBackground" at (400, 300) and eight "WheelLabel" labels), plain-tween
// animations of 0.3 s and the "Variables". Sounds are written to `log` ("sound X"); the
// product store is scripted, player updates, the claim and the chip flight are recording
// fakes. The static data's wheel has the default values 100 to 800 with product 7, and the
// variant "v2" values 1,000 to 8,000 with product 8.

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/error/IClientErrorReporter.h"
#include "core/service/IPackageUtil.h"
#include "core/signals/PopupSignal.h"
#include "lobby/context/SuperWheelBindings.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "lobby/dataModel/spec/SuperWheelSpec.h"
#include "lobby/mediator/superWheel/SuperWheelMediator.h"
#include "lobby/view/store/StoreRow.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "platform/ui/Label.h"
#include "platform/json/JsonReader.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/dataModel/SuperWheelSettings.h"
#include "src/lobby/support/RewardClaimFakes.h"
#include "src/lobby/support/ScriptedProductStore.h"
#include "src/server/support/RecordingErrorReporter.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

class RecordingSuperWheel : public SuperWheelView {
public:
    explicit RecordingSuperWheel(Lines& log) : log_(log) {}
    void playSound(std::string_view sound) override { log_.push_back("sound " + std::string(sound)); }

private:
    Lines& log_;
};

// Package amounts by spec id; the base is half of what a purchase grants unless told.
class TablePackageUtil : public IPackageUtil {
public:
    double getBaseAmount(int32_t id) override { return base.count(id) ? base[id] : 0; }
    double computePurchaseAmount(int32_t id) override { return amount.count(id) ? amount[id] : 0; }
    std::map<int32_t, double> base, amount;
};

// What the wheel's bundle leaves out or holds; everything is there by default.
struct SuperWheelParts {
    bool animations = true;  // every named animation of the pop-up
    std::string variables = R"({"format_8slices": "Thousand"})";
    int wheelWedges = 8;  // the wedge count of the wheel layout's name
};

class SuperWheelBed : public LobbyBed {
protected:
    SuperWheelBed() {
        registerControlsElements(*registry);
        mediatorMap.map<RecordingSuperWheel, SuperWheelMediator>();
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<IProductStoreService>(store);
        injector->mapInstance<IPackageUtil>(packages);
        injector->mapInstance<IClientErrorReporter>(reports);
        injector->mapInstance<PopupSignal>(showSignal, "ShowSuperWheelSignal");
        for (const char* name :
             {"HideSpinnerSignal", "PlayerDataCommandSignal", "CheckChallengeProgressSignal", "GetTableCommandSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            named[name] = signal;
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        IChipSpinView::setInstance(chipSpin);
        slotsPlayer->setChips(10000);
        auto spec = std::make_shared<SuperWheelSpec>();
        spec->setId(1);
        spec->weightedWheels = json::parse(R"({"default": [)" + entries(100) + R"(],)"
                                           R"( "exp.super_wheel_values.v2": [)" + entries(1000) + "]}")
                                   .value;
        spec->productID = json::parse(R"({"default": 7, "exp.super_wheel_product.v2": 8})").value;
        specs->addSpec(spec);
        for (int32_t id : {7, 8}) {
            auto package = std::make_shared<PackageSpec>();
            package->setId(id);
            package->currency = "SUPER_WHEEL";
            specs->addSpec(package);
        }
        store->offer("SUPER_WHEEL", 7, 4.99);
        store->offer("SUPER_WHEEL", 8, 9.99);
        store->offer("CHIPS", 9, 19.99);
    }
    ~SuperWheelBed() override {
        if (wheel) wheel->removeFromParent();
        IChipSpinView::setInstance({});
    }

    // Eight wedge entries of first, 2 first, ... 8 first.
    static std::string entries(int first) {
        std::string out;
        for (int i = 1; i <= 8; ++i) out += (i > 1 ? ", " : "") + std::string(R"({"element": )") +
                                            std::to_string(first * i) + R"(, "weight": 1})";
        return out;
    }
    static std::string tagged(const std::string& cls, const std::string& name, const std::string& tag,
                              const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "customParams": {"tag": ")" + tag + R"("}, "params": {"name": ")" + name +
               "\"" + params + "}}";
    }
    std::string popupLayout() const {
        std::string children = element("control.controls.Button", "CloseButton", R"(, "width": 60, "height": 60)");
        children += "," + element("control.controls.Button", "BuyButton", R"(, "width": 200, "height": 60)");
        children += "," + element("control.controls.Button", "SecondaryButton", R"(, "width": 100, "height": 60)");
        children += "," + element("layout.extensions.LabelOdometer", "PriceLabel");
        children += "," + element("scene.display.Sprite", "Wheel_Container", R"(, "x": 100, "y": 50)");
        return layout(children);
    }
    std::string wheelLayoutOf() const {
        std::string children = element("scene.display.Sprite", "Wheel", R"(, "x": 300, "y": 200)");
        children += "," + element("scene.display.Sprite", "WheelBackground", R"(, "x": 400, "y": 300)");
        for (int i = 0; i < 8; ++i)
            children += "," + tagged("control.controls.Label", "WheelLabel" + std::to_string(i), "WheelLabel");
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "children": [)" + children +
               "]}}";
    }
    std::string animationSet() const {
        if (!parts.animations) return "{}";
        std::string set = "{";
        bool first = true;
        for (const char* name :
             {"OnShow", "OnHide", "ShowButtons", "HideButtons", "GrowWheel", "OnStartSpin", "OnAward"}) {
            set += std::string(first ? "" : ", ") + "\"" + name +
                   R"(": {"duration": 0.3, "target": "PriceLabel", "to": {"alpha": 1}})";
            first = false;
        }
        return set + "}";
    }
    // The pop-up placed and its layout complete (hidden by its controller).
    void openWheel() {
        readyBundle("SuperWheel", {{"SuperWheel_layout", popupLayout()},
                                   {std::to_string(parts.wheelWedges) + "slices_layout", wheelLayoutOf()},
                                   {"Animation", animationSet()},
                                   {"Variables", parts.variables}});
        wheel = std::make_shared<RecordingSuperWheel>(log);
        add(wheel, "popup");
        frameUntil([&] { return wheel->isLoaded(); }, 30);
        validate();
    }
    // The pop-up queue's turn, as the HUD's button queues it; "wheel done" when it closes.
    void queueWheel() {
        popups->enqueue("ShowSuperWheel", [this](PopupQueue::Done done) {
            showSignal->dispatch(ValueList{FunctionValue::ofAction([this, done] {
                log.push_back("wheel done");
                done();
            })});
        });
    }
    // Opened, shown and through "OnShow".
    void shown() {
        openWheel();
        queueWheel();
        step(5);
    }
    // The server's reward: eight wedges of 100 to 800, wedge 5 won, 600 paid.
    std::shared_ptr<SuperWheelPendingReward> reward(int wedges = 8, int32_t wedgeIndex = 5) {
        auto r = std::make_shared<SuperWheelPendingReward>();
        r->created = Date{1700000000000};
        for (int i = 0; i < wedges; ++i) r->wedgeValues.push_back(100.0 * (i + 1));
        r->wedgeIndex = wedgeIndex;
        r->payoutAmount = 600;
        return r;
    }
    void inInbox(const std::shared_ptr<PendingReward>& r) { slotsPlayer->pendingRewards->push_back(r); }
    void buy() { press(wheel->buyButton()); }
    // Bought and the store's answer in: the first player-data request is out.
    void bought() {
        buy();
        store->complete();
    }
    bool buttonsEnabled() const {
        return wheel->closeButton()->isEnabled() && wheel->buyButton()->isEnabled() &&
               wheel->secondaryButton()->isEnabled();
    }
    bool buttonsDisabled() const {
        return !wheel->closeButton()->isEnabled() && !wheel->buyButton()->isEnabled() &&
               !wheel->secondaryButton()->isEnabled();
    }
    std::string labelText(int i) const {
        auto label = std::dynamic_pointer_cast<ui::Label>(wheel->getControlFromGroup("WheelLabel", i, true));
        return label ? label->text() : std::string("<none>");
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }

public:
    SuperWheelParts parts;
    std::shared_ptr<RecordingSuperWheel> wheel;
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<HeldChipSpin> chipSpin = std::make_shared<HeldChipSpin>(log);
    std::shared_ptr<ScriptedProductStore> store = std::make_shared<ScriptedProductStore>(log);
    std::shared_ptr<TablePackageUtil> packages = std::make_shared<TablePackageUtil>();
    std::shared_ptr<RecordingErrorReporter> reports = std::make_shared<RecordingErrorReporter>();
    std::shared_ptr<PopupSignal> showSignal = std::make_shared<PopupSignal>();
};

}  // namespace lumi::testing
