/*
 * Fills the store once its layout is complete. layoutComplete() shows the loading label, sets the
 * sale parts, builds the row layout for the player's variant and adds the listeners;
 * populateProducts() then runs at once or on the products-ready signal. laidOut_ and filled_ limit
 * both stages to one run. If no row layout could be built, rowsView_ stays null, the products are
 * not filled in and the loading label remains.
 */
#include <charconv>
#include <exception>
#include <string>

#include "core/error/IClientErrorReporter.h"
#include "core/record/Coercion.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "lobby/view/store/StoreRow.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/inject/Injector.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "screen/layout/AssetMediator.h"
#include "screen/util/IOdometer.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadTreeHandler.h"
#include "server/dataModel/spec/Experiment.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/ActiveExperiments.h"
#include "server/util/ValueEntry.h"
#include "store/view/StoreView.h"

namespace lumi {
namespace {

// A layout may use either text class for the same control. A null control, or one of another
// class, is ignored.
void setTextOf(const std::shared_ptr<DisplayObject>& control, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(control)) {
        label->setText(text);
    } else if (auto field = std::dynamic_pointer_cast<TextField>(control)) {
        field->setText(text);
    }
}

void show(const std::shared_ptr<DisplayObject>& control, bool on) {
    if (control) control->setVisible(on);
}

// The settings' entry under the player's variant of the experiment, else its "default".
Value variantOf(const Value& map, const std::vector<std::string>& tags, std::string_view experiment) {
    // Without a "default" entry the fallback is an empty Value, which the callers test for with
    // isNullish().
    const Value* fallback = valueEntry(map, "default");
    return ActiveExperiments::getVariantValue(tags, experiment, map, fallback ? *fallback : Value());
}

}  // namespace

std::string StoreView::plainNumber(double value) {
    char text[32];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, so 1.5 gives "1.5". It adds no terminating zero, hence the string is cut at the
    // returned pointer.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

// For a multiplier of 1.5 the figure is "1.5X " or, as 100 * (1.5 - 1), "50% ".
std::string StoreView::saleText(double multiplier, bool asMultiplier, bool coins) {
    const std::string figure = asMultiplier ? plainNumber(multiplier) + "X " : plainNumber(100 * (multiplier - 1)) + "% ";
    return figure + (coins ? "COIN SALE!" : "CHIP SALE!");
}

const std::vector<std::string>& StoreView::tags() const {
    // The list is returned by reference, so the empty one has to outlive the call.
    static const std::vector<std::string> none;
    return experiments_ ? experiments_->tags() : none;
}

void StoreView::reportLayoutError(const std::string& message) const {
    if (errors_) errors_->reportClientError(LAYOUT_ERROR, message, CLASS_NAME, std::nullopt, Value::null());
}

void StoreView::layoutComplete() {
    PurchasingView::layoutComplete();
    // The sale state, the row layout and the products are the store's for its whole life: a
    // new HUD builds a new store with the state of its moment.
    if (laidOut_) return;
    laidOut_ = true;
    show(getControl("StoreContainer", true), false);
    show(getControl("LoadingLabel", true), true);
    decorateSale();
    buildRowLayout(rowLayoutBase());
    // Runs even when no rows were built, so that the store can still take its turn and be closed.
    listen();
    if (!productStoreService_) return;
    if (productStoreService_->productsReady()) {
        populateProducts();
    } else if (const auto& ready = productStoreService_->productsReadySignal()) {
        // The signal may fire after the store is gone; a weak pointer neither keeps the store
        // alive nor leaves the listener with a dangling one.
        std::weak_ptr<DisplayObject> weak = sharedFromThis();
        addOnceSignal(*ready, ListenerManager::signalListener([weak](const ValueList&) {
                          if (auto self = std::static_pointer_cast<StoreView>(weak.lock())) self->populateProducts();
                      }),
                      "productsReady");
    }
}

void StoreView::decorateSale() {
    const bool sale = slotsPlayerModel_ && slotsPlayerModel_->saleActive;
    // "SaleOff" and "SaleOn" are always switched as a pair, so exactly one of them shows where the
    // layout has both.
    show(getControl("SaleOff", true), !sale);
    show(getControl("SaleOn", true), sale);
    const auto header = getControl("SaleHeader", true);
    if (!sale || !header) return;
    const auto settings = gameSpecs_ ? gameSpecs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    const Value multiplier =
        settings ? variantOf(settings->saleMultiplier, tags(), ActiveExperiments::SALE_MULTIPLIER) : Value();
    const double m = multiplier.isNullish() ? 1 : Coercion::toNumber(multiplier);
    setTextOf(header, saleText(m, Experiment::hasVariant(tags(), ActiveExperiments::SALE_TEXT_V1), isPMX_));
}

std::string StoreView::rowLayoutBase() const {
    const auto settings = gameSpecs_ ? gameSpecs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    // An empty base does not stop the build: buildRowLayout() then looks for "_layout" and reports
    // the error if that is not found.
    if (!settings) return {};
    const Value base = variantOf(settings->storeLayouts, tags(), ActiveExperiments::STORE_LAYOUT);
    return base.isNullish() ? std::string() : Coercion::toText(base);
}

// Tries the names in order and stops at the first one that buildRowsView() settles. For a base
// "Grid" during a sale these are "Grid_Sale_layout", then "Grid_layout", so a variant without a
// sale form falls back to its normal rows.
void StoreView::buildRowLayout(const std::string& base) {
    std::vector<std::string> tried;
    if (slotsPlayerModel_ && slotsPlayerModel_->saleActive) tried.push_back(base + "_Sale_layout");
    tried.push_back(base + "_layout");
    for (const auto& name : tried) {
        if (buildRowsView(name)) return;
    }
    // Without rows there is nothing to sell: the store keeps its loading label and still
    // closes, so the queue and the close chain go on.
    std::string names;
    for (const auto& name : tried) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    reportLayoutError("No store row layout among the store's bundles: tried " + names);
}

// The result tells whether the search is over, not whether rows exist. False means that no such
// layout was found and the next name may be tried. A layout that was found but could not be placed
// or built is reported and returns true, so no other name is tried.
bool StoreView::buildRowsView(const std::string& name) {
    const LoadedLayout found = loadLayout(name);
    if (!found.layout || !found.resourceBundle) return false;
    const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("StoreContainer", true));
    if (!container) {
        reportLayoutError("The store has no \"StoreContainer\" for its row layout \"" + name + "\"");
        return true;
    }
    auto rows = std::make_shared<LayoutSubView>();
    try {
        rows->setResourceBundle(found.resourceBundle);
        for (const auto& [bundleName, bundle] : resourceBundles()) {
            // The rows may use assets from the store's other bundles, so these are added behind
            // the layout's own one, which is skipped here because it is already set.
            if (bundle && bundle != found.resourceBundle) rows->assetMediator()->resourceBundles().push_back(bundle);
        }
        rows->load(found.layout->data(), std::make_shared<LoadTreeHandler>(tags()));
    } catch (const std::exception& e) {
        reportLayoutError("The store row layout \"" + name + "\" did not build: " + e.what());
        // The half-built view was not added to the container yet, so it has to be disposed here.
        // rowsView_ stays null.
        rows->dispose();
        return true;
    }
    container->addChild(rows);
    // Must be set before makeRows(), which dereferences it without a check.
    rowsView_ = std::move(rows);
    rowLayoutName_ = name;
    makeRows();
    return true;
}

// Controls belong together by their index in the named groups, and the number of "BuyButton"
// controls sets the number of rows. A control of an unexpected class becomes a null member of its
// row.
void StoreView::makeRows() {
    const auto& view = *rowsView_;
    // Asked once, so that the group is read only for layouts that have this label.
    const bool magnitude = view.hasControl("ChipMagnitudeLabel");
    auto odometer = [&view](const char* group, int i) {
        return std::dynamic_pointer_cast<IOdometer>(view.getControlFromGroup(group, i));
    };
    rows_.clear();
    // The injector is held weakly; if it is gone, the rows are still made but get no services.
    const auto in = injector_.lock();
    for (int i = 0; i < view.getControlGroupLength("BuyButton"); ++i) {
        auto row = std::make_shared<StoreRow>();
        if (in) row->inject(*in);
        row->buyButton = std::dynamic_pointer_cast<ui::Button>(view.getControlFromGroup("BuyButton", i));
        row->secondaryButton = std::dynamic_pointer_cast<ui::Button>(view.getControlFromGroup("AreaButton", i));
        row->buyButtonLabel = odometer("BuyButtonLabel", i);
        row->bonusLabel = std::dynamic_pointer_cast<ui::Label>(view.getControlFromGroup("BonusLabel", i));
        row->chipAfterLabel = odometer("ChipAfterLabel", i);
        row->chipBeforeLabel = odometer("ChipBeforeLabel", i);
        if (magnitude) row->chipMagnitudeLabel = view.getControlFromGroup("ChipMagnitudeLabel", i);
        rows_.push_back(std::move(row));
    }
}

void StoreView::listen() {
    // The close button's listener holds the store weakly, since a strong pointer kept by the
    // store's own listener would keep the store alive.
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    if (showStoreSignal_) {
        listenForTurn(*showStoreSignal_, "onShowStore", [](PopupPurchasingView& self, std::function<void()> done) {
            static_cast<StoreView&>(self).onShowStore(std::move(done));
        });
    }
    if (auto button = closeButton()) {
        addListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener([weak](Event&) {
                        if (auto self = std::static_pointer_cast<StoreView>(weak.lock())) self->onClose();
                    }));
    }
}

// Reads the catalogue once, when it is ready. With no rows view it returns before filled_ is set,
// so filled() stays false and the loading label is left showing.
void StoreView::populateProducts() {
    if (filled_ || !rowsView_) return;
    filled_ = true;
    productInfo_ = productStoreService_ ? productStoreService_->getProductsList() : IProductStoreService::Products{};
    for (const auto& [id, product] : productInfo_) {
        // Hidden products and other item types are left out; productInfo_ still holds the full
        // list.
        if (product.display && product.itemType == ITEM_TYPE) productChips_.push_back(product);
    }
    addProductRows(productChips_);
    // The container is revealed only after its rows have their products, so empty rows are not
    // seen.
    show(getControl("StoreContainer", true), true);
    show(getControl("LoadingLabel", true), false);
}

}  // namespace lumi
