/*
 * Sets up a real promotion pop-up view and its mediator, with scripted ads, push and browser
 * services around them. A test scripts the services, then opens the pop-up from a generated bundle
 * and shows it with a promotion parsed from JSON. Presses and steps drive it from there, and its
 * callbacks append text lines to the shared log, so a test can check order as well as content. The
 * bundle has to be ready before the view is created, and the view loaded before it is shown.
 */
#pragma once

// A promotion pop-up on the "popup" layer of the super wheel's bed, which lends its scripted
// product store, package amounts, player updates and message boxes. The pop-up's bundle holds
// "Default_layout" with the controls the test asks for (rows of "BuyButton", "AreaButton",
// "PriceLabel" and "ChipLabel"; "Message", "SaleText", "SaleDesc", "Timer", "TimerContainer",
// "TextInput", "TextVisual", "CloseButton") and plain-tween "OnShow" and "OnHide" of 0.3 s.
// Each answer of the pop-up is written to `log` ("shown <interacted> <skipRest> <spec>",
// "skipped").

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/service/NullAdService.h"
#include "platform/device/IProcessLauncher.h"
#include "platform/device/SystemBrowser.h"
#include "core/service/NullPushNotificationService.h"
#include "platform/json/JsonReader.h"
#include "server/serialization/Serialization.h"
#include "src/lobby/support/SuperWheelBed.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/mediator/PromotionPopupMediator.h"
#include "store/util/StoreClasses.h"
#include "store/view/PromotionPopupView.h"

namespace lumi::testing {

// Turns a launch into a log line, so no real browser starts in a test. It keeps a reference to the
// bed's log, which must outlive it.
class OpenedAddresses : public IProcessLauncher {
public:
    explicit OpenedAddresses(Lines& log) : log_(log) {}
    bool launch(const std::vector<std::string>& argv) override {
        // The last argument is taken as the address, so argv must not be empty.
        log_.push_back("open " + argv.back());
        return true;
    }

private:
    Lines& log_;
};

// A placement has an ad exactly when it has an entry in `rewards`, whatever the amount. An entry
// {"Free", 0} is therefore an available ad that pays 0.
class ScriptedAds : public NullAdService {
public:
    bool isAdAvailable(const std::string& placement) const override { return rewards.count(placement) > 0; }
    double getAdReward(const std::string& placement) const override {
        // A find rather than operator[], which would not compile in a const method and would add
        // an entry, making the placement available.
        const auto found = rewards.find(placement);
        return found == rewards.end() ? 0 : found->second;
    }
    std::map<std::string, double> rewards;
};

class ScriptedPush : public NullPushNotificationService {
public:
    bool canSend() const override { return allowed; }
    bool canOpenSettings() const override { return settings; }
    // By default pushes are off and the settings can be opened, the one combination in which a
    // promotion asking for pushes has something to do.
    bool allowed = false;
    bool settings = true;
};

// What the pop-up's layout holds; a plain template by default.
struct PopupParts {
    // Each row adds four controls, with the same four tags in every row.
    int rows = 1;
    bool message = true;
    bool sale = false;
    bool timer = false;
    bool textInput = false;
    // Pasted into the layout's JSON as it stands, so a quote or backslash in it must already be
    // escaped.
    std::string visualLabel = "ENTER E-MAIL";
    bool close = true;
    bool animations = true;
};

class PromotionPopupBed : public SuperWheelBed {
protected:
    PromotionPopupBed() {
        registerStoreClasses(ClassRegistry::shared());
        // Mapped before openPopup() adds the view, so that the view gets its mediator when it is
        // placed.
        mediatorMap.map<PromotionPopupView, PromotionPopupMediator>();
        injector->mapInstance<IAdService>(ads);
        injector->mapInstance<IPushNotificationService>(push);
        injector->mapInstance<SystemBrowser>(browser);
        // The price follows from the id: 31 costs 1.99, 32 costs 2.99 and 33 costs 3.99, with
        // amounts of 31000, 32000 and 33000. A test can thus tell from a price label which product
        // a row holds.
        for (int32_t id : {31, 32, 33}) {
            auto package = std::make_shared<PackageSpec>();
            package->setId(id);
            package->currency = "CHIPS";
            specs->addSpec(package);
            packages->amount[id] = 1000.0 * id;
            store->offer("CHIPS", id, id - 30 + 0.99);
        }
    }
    ~PromotionPopupBed() override {
        // Null when a test opened no pop-up or reset it. This body runs before the members are
        // destroyed, so the view leaves while the log and the services still exist.
        if (popup) popup->removeFromParent();
    }

    // Passes the tag as the control's name too, so the controls of several rows share both.
    static std::string tag(const std::string& cls, const std::string& tagName, const std::string& params = "") {
        return tagged(cls, tagName, tagName, params);
    }
    std::string popupLayout(const PopupParts& p) const {
        // "Frame" is the target of both animations. It also comes first unconditionally, which
        // lets each later child start with a comma.
        std::string children = element("scene.display.Sprite", "Frame");
        for (int i = 0; i < p.rows; ++i) {
            children += "," + tag("control.controls.Button", "BuyButton", R"(, "width": 200, "height": 60)");
            children += "," + tag("control.controls.Button", "AreaButton", R"(, "width": 100, "height": 60)");
            children += "," + tag("layout.extensions.LabelOdometer", "PriceLabel");
            children += "," + tag("layout.extensions.LabelOdometer", "ChipLabel");
        }
        if (p.message) children += "," + element("control.controls.Label", "Message");
        if (p.sale) {
            children += "," + element("control.controls.Label", "SaleText");
            children += "," + element("control.controls.Label", "SaleDesc");
        }
        if (p.timer) {
            children += "," + element("control.controls.Label", "Timer");
            children += "," + element("scene.display.Sprite", "TimerContainer");
        }
        if (p.textInput) {
            children += "," + element("control.controls.TextInput", "TextInput", R"(, "width": 300, "height": 40)");
            children += "," + element("control.controls.Button", "TextVisual", R"(, "label": ")" + p.visualLabel + "\"");
        }
        if (p.close) children += "," + element("control.controls.Button", "CloseButton", R"(, "width": 60, "height": 60)");
        return layout(children);
    }
    static std::string popupAnimations(const PopupParts& p) {
        // An empty object keeps the "Animation" entry valid JSON while leaving both animations
        // out.
        if (!p.animations) return "{}";
        return R"({"OnShow": {"duration": 0.3, "target": "Frame", "to": {"alpha": 1}},)"
               R"( "OnHide": {"duration": 0.3, "target": "Frame", "to": {"alpha": 0}}})";
    }
    // The pop-up placed and its layout complete, not yet shown. A bundle is made once per name.
    void openPopup(const PopupParts& p = {}, const std::string& name = "PromoDefault") {
        readyBundle(name, {{"Default_layout", popupLayout(p)}, {"Animation", popupAnimations(p)}});
        popup = std::make_shared<PromotionPopupView>(name);
        add(popup, "popup");
        frameUntil([&] { return popup->isLoaded(); }, 30);
        validate();
    }
    static std::shared_ptr<PromotionSpec> promotion(std::string_view json) {
        // As the services map answers.
        Serialization mapper(false, false);
        mapper.addDefaultPackage("dataModel");
        return mapper.fromObjectAs<PromotionSpec>(json::parse(json).value);
    }
    // The callbacks hold `this`, so the bed must outlive any answer still to come, such as one
    // waiting for a purchase.
    void show(const std::shared_ptr<PromotionSpec>& p) {
        shownPromotion = p;
        popup->show(
            p,
            [this](bool interacted, bool skipRest, std::optional<double> spec) {
                // The product id arrives as an optional double and is cut to an int, so 32.0 gives
                // "shown true false 32" rather than "32.000000". No product gives "null".
                log.push_back(std::string("shown ") + (interacted ? "true " : "false ") + (skipRest ? "true " : "false ") +
                              (spec ? std::to_string(static_cast<int>(*spec)) : "null"));
            },
            [this] { log.push_back("skipped"); });
    }
    // Shown and through "OnShow".
    void shownWith(std::string_view json, const PopupParts& p = {}, const std::string& name = "PromoDefault") {
        openPopup(p, name);
        show(promotion(json));
        step(5);
    }
    std::shared_ptr<ui::Label> label(const char* name) const { return popup->getLabel(name, true); }
    Lines answers() const {
        Lines out;
        // The log is shared with the store, the launcher and others, so just the pop-up's own
        // lines are picked, in their order.
        for (const auto& line : log)
            if (line.rfind("shown", 0) == 0 || line == "skipped") out.push_back(line);
        return out;
    }

    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<ScriptedPush> push = std::make_shared<ScriptedPush>();
    // Declared before `browser`, whose initialiser takes it. Members are built in this order and
    // destroyed in reverse.
    OpenedAddresses launcher{log};
    std::shared_ptr<SystemBrowser> browser = std::make_shared<SystemBrowser>(launcher);
    std::shared_ptr<PromotionPopupView> popup;
    std::shared_ptr<PromotionSpec> shownPromotion;
};

}  // namespace lumi::testing
