#pragma once

// The chip store and the chip bank on the "popup" layer of the lobby bed, as a HUD bar places
// them, with their real controllers. The store's bundle "DynamicStore" holds
// "CreditStore_layout" (the container "StoreContainer", "LoadingLabel", "SaleOff", "SaleOn",
// "SaleHeader", "CloseButton" and the ad host "IronSource") and the row layouts the test
// names; the bank's "PiggyBank" holds its "Default_layout" (the two buy buttons, "PriceLabel",
// "ChipLabel" at (100, 200) sized 80 by 40, "CloseButton"). Both have plain-tween animations
// of 0.3 s unless told otherwise. The product store is scripted (its readiness too), the
// promotions service and the table write down what they are asked, and every named signal is
// written to `log`. The settings' row layouts are "Stacked" by default and "Grid" for the
// variant "exp.store_layout.Grid" (with a sale form) and "Plain" (rows without a magnitude
// label) for "exp.store_layout.Column_Plain"; the sale multiplier is 2, and 1.5 for "exp.sale_multiplier.v1".

#include <memory>
#include <string>
#include <vector>

#include "core/service/IPromotionsService.h"
#include "server/service/NullTableModel.h"
#include "src/lobby/support/SuperWheelBed.h"
#include "store/mediator/BankMediator.h"
#include "store/mediator/StoreMediator.h"
#include "store/view/BankView.h"
#include "store/view/StoreView.h"

namespace lumi::testing {

// The promotions of the "store_close" moment: each ask is written down and over at once.
class RecordingPromotions : public IPromotionsService {
public:
    explicit RecordingPromotions(Lines& log) : log_(log) {}
    void processPromotions(const Value&) override {}
    void showPromotionsWithGameType(const std::string& trigger, bool bust, std::function<void()> done) override {
        log_.push_back("showPromotionsWithGameType " + trigger + (bust ? " true" : " false"));
        if (done) done();
    }
    void showPromotions(const std::string& trigger, std::function<void()> done) override {
        log_.push_back("showPromotions " + trigger);
        if (done) done();
    }

private:
    Lines& log_;
};

// The table the player sits at (none while its id is 0), writing down each restarted poll.
class PolledTable : public NullTableModel {
public:
    explicit PolledTable(Lines& log) : log_(log) {}
    double tableId() const override { return id; }
    void startTableUpdate() override { log_.push_back("startTableUpdate"); }
    double id = 0;

private:
    Lines& log_;
};

// A product store that may not have its products yet.
class LateProductStore : public ScriptedProductStore {
public:
    using ScriptedProductStore::ScriptedProductStore;
    bool productsReady() const override { return ready; }
    bool ready = true;
};

// What the store's and the bank's bundles leave out; everything is there by default.
struct StoreParts {
    bool animations = true;
};

// A row layout of the store's bundle: its rows, and whether it has "ChipMagnitudeLabel".
struct RowLayout {
    std::string name;
    int rows;
    bool magnitude = true;
};

class StoreBed : public SuperWheelBed {
protected:
    StoreBed() {
        mediatorMap.map<StoreView, StoreMediator>();
        mediatorMap.map<BankView, BankMediator>();
        injector->mapInstance<IProductStoreService>(lateStore);
        injector->mapInstance<IPromotionsService>(promotions);
        injector->mapInstance<ITableModel>(table);
        injector->mapInstance<PopupSignal>(showStore, "ShowStoreSignal");
        injector->mapInstance<PopupSignal>(showBank, "ShowBankSignal");
        auto purchased = std::make_shared<BaseSignal>("BankPurchasedSignal");
        injector->mapInstance<BaseSignal>(purchased, "BankPurchasedSignal");
        connections.push_back(purchased->add([this](const ValueList&) { log.push_back("BankPurchasedSignal"); }));
        // A bank pop-up that ends its turn at once, as a stand-in would, unless the bank is open.
        connections.push_back(showBank->add([this](const ValueList& values) {
            log.push_back("ShowBankSignal");
            if (bankView) return;
            if (auto done = values.back().asHost<FunctionValue>()) done->call({});
        }));
        settings->setId(1);
        settings->storeLayouts = json::parse(R"({"default": "Stacked", "exp.store_layout.Grid": "Grid",)"
                                             R"( "exp.store_layout.Column": "Column", "exp.store_layout.Column_Plain": "Plain"})")
                                     .value;
        settings->saleMultiplier = json::parse(R"({"default": 2, "exp.sale_multiplier.v1": 1.5})").value;
        specs->addSpec(settings);
        for (int32_t id : {11, 12, 13, 14, 15, 16}) addPackage(id, "CHIPS");
        for (int32_t id : {30, 31}) addPackage(id, "BANK");
        lateStore->products.clear();
        injector->mapInstance<ExperimentModel>(experiments);
    }
    ~StoreBed() override {
        for (const std::shared_ptr<BaseLayoutView>& view : {std::shared_ptr<BaseLayoutView>(storeView),
                                                            std::shared_ptr<BaseLayoutView>(bankView)}) {
            if (view) view->removeFromParent();
        }
    }
    void addPackage(int32_t id, const char* currency) {
        auto package = std::make_shared<PackageSpec>();
        package->setId(id);
        package->currency = currency;
        specs->addSpec(package);
    }
    // The player's experiment tags, afresh (a model never forgets a tag).
    void useTags(const std::vector<std::string>& tags) {
        experiments = std::make_shared<ExperimentModel>();
        experiments->setTags(tags);
        injector->mapInstance<ExperimentModel>(experiments);
    }
    std::string animationSet(std::initializer_list<const char*> names) const {
        if (!parts.animations) return "{}";
        std::string set = "{";
        for (const char* name : names) {
            set += std::string(set.size() > 1 ? ", " : "") + "\"" + name +
                   R"(": {"duration": 0.3, "target": "CloseButton", "to": {"alpha": 1}})";
        }
        return set + "}";
    }
    std::string rowLayout(int rows, bool magnitude) const {
        std::string children;
        for (int i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i);
            for (const auto& [cls, tag] : {std::pair{"control.controls.Button", "BuyButton"},
                                           std::pair{"control.controls.Button", "AreaButton"},
                                           std::pair{"layout.extensions.LabelOdometer", "BuyButtonLabel"},
                                           std::pair{"control.controls.Label", "BonusLabel"},
                                           std::pair{"layout.extensions.LabelOdometer", "ChipAfterLabel"},
                                           std::pair{"layout.extensions.LabelOdometer", "ChipBeforeLabel"},
                                           std::pair{"control.controls.Label", "ChipMagnitudeLabel"}}) {
                if (!magnitude && std::string(tag) == "ChipMagnitudeLabel") continue;
                // The first magnitude label carries the group's name, as the art's rows do.
                const std::string name = std::string(tag) == "ChipMagnitudeLabel" && i == 0 ? tag : tag + n;
                children += (children.empty() ? "" : ",") + tagged(cls, name, tag);
            }
        }
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "children": [)" + children +
               "]}}";
    }
    std::string storeLayout() const {
        std::string children = element("scene.display.Sprite", "StoreContainer");
        children += "," + element("control.controls.Label", "LoadingLabel");
        children += "," + element("scene.display.Sprite", "SaleOff");
        children += "," + element("scene.display.Sprite", "SaleOn");
        children += "," + element("control.controls.Label", "SaleHeader");
        children += "," + element("control.controls.Button", "CloseButton", R"(, "width": 60, "height": 60)");
        children += "," + element("scene.display.Sprite", "IronSource");
        return layout(children);
    }
    // The store placed and its layout complete (hidden by its controller).
    void openStore() {
        std::vector<std::pair<std::string, std::string>> json = {{"CreditStore_layout", storeLayout()},
                                                                 {"Animation", animationSet({"OnShow", "OnHide"})}};
        for (const RowLayout& rows : rowLayouts) json.emplace_back(rows.name, rowLayout(rows.rows, rows.magnitude));
        readyBundle("DynamicStore", json);
        readyBundle("IronSource", {{"Store_layout", layout("")}});
        storeView = std::make_shared<StoreView>();
        add(storeView, "popup");
        frameUntil([&] { return storeView->isLoaded(); }, 30);
        validate();
    }
    void dropStore() {
        if (storeView) storeView->removeFromParent();
        storeView.reset();
        frame();
    }
    // The pop-up queue's turn, as the HUD's buy button queues it; "store done" when it ends.
    void queueStore() {
        popups->enqueue("ShowStore", [this](PopupQueue::Done done) {
            showStore->dispatch(ValueList{PopupSignal::doneValue([this, done] {
                log.push_back("store done");
                done();
            })});
        });
    }
    void bankLayoutBundle() {
        std::string children = element("control.controls.Button", "CloseButton", R"(, "width": 60, "height": 60)");
        children += "," + element("control.controls.Button", "BuyButton", R"(, "width": 200, "height": 60)");
        children += "," + element("control.controls.Button", "SecondaryButton", R"(, "width": 100, "height": 60)");
        children += "," + element("layout.extensions.LabelOdometer", "PriceLabel");
        children += "," + element("layout.extensions.LabelOdometer", "ChipLabel",
                                  R"(, "x": 100, "y": 200, "width": 80, "height": 40)");
        readyBundle("PiggyBank",
                    {{"Default_layout", layout(children)},
                     {"Animation", animationSet({"OnShow", "OnHide", "OnPurchaseSuccessful", "OnPurchaseCanceled"})}});
    }
    void openBank() {
        bankLayoutBundle();
        bankView = std::make_shared<BankView>();
        add(bankView, "popup");
        frameUntil([&] { return bankView->isLoaded(); }, 30);
        validate();
    }
    void queueBank(const char* name = "ShowBank") {
        popups->enqueue(name, [this](PopupQueue::Done done) {
            showBank->dispatch(ValueList{PopupSignal::doneValue([this, done] {
                log.push_back("bank done");
                done();
            })});
        });
    }
    std::shared_ptr<DisplayObject> storeControl(const char* name) { return storeView->getControl(name, true); }
    const StoreRow& storeRow(std::size_t i) const { return *storeView->rows().at(i); }

public:
    StoreParts parts;
    std::vector<RowLayout> rowLayouts = {
        {"Stacked_layout", 3}, {"Grid_layout", 2}, {"Grid_Sale_layout", 4}, {"Plain_layout", 6, false}};
    std::shared_ptr<StoreView> storeView;
    std::shared_ptr<BankView> bankView;
    std::shared_ptr<LateProductStore> lateStore = std::make_shared<LateProductStore>(log);
    std::shared_ptr<RecordingPromotions> promotions = std::make_shared<RecordingPromotions>(log);
    std::shared_ptr<PolledTable> table = std::make_shared<PolledTable>(log);
    std::shared_ptr<PopupSignal> showStore = std::make_shared<PopupSignal>();
    std::shared_ptr<PopupSignal> showBank = std::make_shared<PopupSignal>();
};

}  // namespace lumi::testing
