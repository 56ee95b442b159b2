/*
 * Builds the pop-up when its layout is complete and runs its showing and closing as steps chained
 * to animations. The settings decide the wedge values and the product; the wedge count then picks
 * the wheel layout and the label format. The showing state lives in two members: done_ is set from
 * show until hidden takes it, and closing_ marks the stretch in which the hide animation plays.
 * The later steps of a purchase and a spin read the same two members or the same named tweens, so
 * both must stay in step with what is on the stage.
 */
#include "lobby/view/superWheel/SuperWheelView.h"

#include <string>

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IProductStoreService.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "lobby/dataModel/spec/SuperWheelSpec.h"
#include "lobby/view/store/StoreRow.h"
#include "platform/inject/Injector.h"
#include "platform/text/TextField.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/util/IOdometer.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadTreeHandler.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/dataModel/SuperWheelSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/ActiveExperiments.h"

namespace lumi {
namespace {

// The entry "default" of a dictionary given as an object or a keyed dictionary.
Value defaultEntry(const Value& dictionary) {
    // Neither form holding the entry gives an empty Value, which the settings below turn into no
    // wedges or product 0.
    if (auto object = dictionary.asObject()) {
        if (const Value* found = object->find("default")) return *found;
    } else if (auto dict = dictionary.asDictionary()) {
        if (dict->has(Value("default"))) return dict->get(Value("default"));
    }
    return Value();
}

// Returns a reference, so the empty list is static: a local one would be gone before the caller
// reads it.
const std::vector<std::string>& tagsOf(const ExperimentModel* experiments) {
    static const std::vector<std::string> none;
    return experiments ? experiments->tags() : none;
}

}  // namespace

SuperWheelView::SuperWheelView() {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
}

// The frame listener sits on the wheel control, so its connection is cut here and does not depend
// on when that control goes away.
SuperWheelView::~SuperWheelView() { wheelFrame_.disconnect(); }

void SuperWheelView::inject(Injector& in) {
    PurchasingView::inject(in);
    in.fill(showSignal_, SHOW_SIGNAL);
    in.fill(viral_);
    in.fill(delayedEvents_);
    in.fill(checkChallengeProgress_, "CheckChallengeProgressSignal");
    in.fill(getTableCommand_, "GetTableCommandSignal");
    in.fill(errors_);
    in.fill(experiments_);
}

std::shared_ptr<ui::Button> SuperWheelView::closeButton() { return getButton("CloseButton", true); }
std::shared_ptr<ui::Button> SuperWheelView::buyButton() { return getButton("BuyButton", true); }
std::shared_ptr<ui::Button> SuperWheelView::secondaryButton() { return getButton("SecondaryButton", true); }

// The screen's own layout is asked first, then the separately built wheel. The result is null when
// neither has the control, and callers must allow for that.
std::shared_ptr<DisplayObject> SuperWheelView::wheelControl() {
    if (auto own = getControl("Wheel", true)) return own;
    return wheelLayout_ ? wheelLayout_->getControl("Wheel", true) : nullptr;
}

std::shared_ptr<DisplayObject> SuperWheelView::wheelBackground() {
    if (auto own = getControl("WheelBackground", true)) return own;
    return wheelLayout_ ? wheelLayout_->getControl("WheelBackground", true) : nullptr;
}

// The returned call holds the screen weakly: a timer or tween that keeps it does not keep the
// screen alive, and the call does nothing once the screen is gone. sharedFromThis needs an owning
// shared pointer, so this cannot be used from the constructor or destructor.
std::function<void()> SuperWheelView::whileAlive(void (SuperWheelView::*step)()) {
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<SuperWheelView>(weak.lock())) ((*self).*step)();
    };
}

void SuperWheelView::playSound(std::string_view sound) {
    if (localSoundManager()) localSoundManager()->playSoundFromList(sound);
}

// --- Building ---

void SuperWheelView::layoutComplete() {
    PurchasingView::layoutComplete();
    // The order matters. The wedge count from the settings names the wheel layout, and the wheel's
    // control groups must be merged before formatLabels looks up the wedge labels.
    effectiveSettings();
    buildWheelLayout();
    // The row is bound once here and gets its product at each showing. Only the price and the two
    // buttons are assigned, so the row has no amounts to show.
    auto row = std::make_shared<StoreRow>();
    if (auto in = injector_.lock()) row->inject(*in);
    row->buyButton = buyButton();
    row->secondaryButton = secondaryButton();
    row->buyButtonLabel = getOdometer("PriceLabel", true);
    rows_ = {row};
    formatLabels();
    if (showSignal_) {
        std::weak_ptr<DisplayObject> weak = sharedFromThis();
        addNamedSignal(*showSignal_, ListenerManager::signalListener([weak](const ValueList& values) {
                           auto self = std::static_pointer_cast<SuperWheelView>(weak.lock());
                           // The done callback is expected as the last value of the signal. With
                           // no values, or a last value of another kind, done is null and the
                           // wrapper below does nothing.
                           const auto done = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
                           auto call = [done] {
                               if (done) done->call({});
                           };
                           // When the screen is already gone the callback still runs, so whoever
                           // waits for the pop-up to finish is not left waiting.
                           if (self) self->show(call);
                           else call();
                       }),
                       SHOW_SIGNAL);
    }
    if (auto button = closeButton()) {
        std::weak_ptr<DisplayObject> weak = sharedFromThis();
        // A strong pointer in this listener would let the screen's own button keep the screen
        // alive.
        addListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener([weak](Event&) {
                        if (auto self = std::static_pointer_cast<SuperWheelView>(weak.lock())) self->close();
                    }));
    }
}

void SuperWheelView::effectiveSettings() {
    slices_.clear();
    productId_ = 0;
    // The server's settings win as a whole: wedges and product are taken together, even when the
    // wedge list is empty, and the static data is not consulted.
    if (slotsPlayerModel_ && slotsPlayerModel_->superWheelSettings()) {
        const auto& server = slotsPlayerModel_->superWheelSettings();
        slices_ = server->slices;
        productId_ = server->productID;
        return;
    }
    const auto spec = gameSpecs_ ? gameSpecs_->getSpecAs<SuperWheelSpec>("SuperWheelSpec", 1) : nullptr;
    // With neither source there are no wedges and the product is 0, so the wheel layout looked for
    // is "0slices_layout".
    if (!spec) return;
    const auto& tags = tagsOf(experiments_.get());
    const Value wedges = ActiveExperiments::getVariantValue(tags, ActiveExperiments::SUPER_WHEEL_VALUES,
                                                            spec->weightedWheels, defaultEntry(spec->weightedWheels));
    if (const auto list = wedges.asArray()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto entry = list->at(i).asObject();
            // An entry that is not an object counts as 0 and is not skipped, so the wedge count
            // and the label indexes stay aligned. Elements 100, a bare number and 300 give 100, 0,
            // 300: still three wedges.
            slices_.push_back(entry ? Coercion::toNumber(entry->get("element")) : 0);
        }
    }
    const Value product = ActiveExperiments::getVariantValue(tags, ActiveExperiments::SUPER_WHEEL_PRODUCT,
                                                             spec->productID, defaultEntry(spec->productID));
    productId_ = product.isNullish() ? 0 : Coercion::toInt32(product);
}

void SuperWheelView::buildWheelLayout() {
    const std::string name = std::to_string(slices_.size()) + "slices_layout";
    std::shared_ptr<ResourceBundle> home;
    std::shared_ptr<JSONResource> layout;
    std::vector<std::shared_ptr<ResourceBundle>> others;
    // The first bundle that has the layout becomes its home and all the other bundles serve as
    // extra asset sources, including those passed before the match. With bundles A, B, C and the
    // layout in B, home is B and others holds A and C.
    for (const auto& [bundleName, bundle] : resourceBundles()) {
        if (!bundle) continue;
        if (!layout) {
            if (auto found = bundle->getJSON(name)) {
                home = bundle;
                layout = found;
                continue;
            }
        }
        others.push_back(bundle);
    }
    const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("Wheel_Container", true));
    // Without a layout or a container the screen goes on with no separate wheel, and wheelLayout_
    // stays null.
    if (!layout || !container) return;
    auto wheel = std::make_shared<LayoutSubView>();
    try {
        // The bundles and animations are set up before load, because building the layout may
        // already ask for assets from them.
        wheel->setResourceBundle(home);
        for (const auto& other : others) wheel->assetMediator()->resourceBundles().push_back(other);
        if (const auto animation = home->getJSON(animationName())) wheel->loadAnimations(animation->data());
        wheel->load(layout->data(), std::make_shared<LoadTreeHandler>(tagsOf(experiments_.get())));
    } catch (const std::exception& e) {
        // A layout that fails to build is reported and its half-built view disposed. Nothing has
        // been merged or added to the container at this point, so the screen itself is untouched.
        if (errors_) errors_->reportClientError("Super Wheel Layout Error", e.what(), "SuperWheelView", std::nullopt,
                                                Value::null());
        wheel->dispose();
        return;
    }
    // formatLabels asks this screen for the "WheelLabel" group, so the wheel's groups have to be
    // joined to the screen's.
    mergeControlGroups(wheel->controlGroups());
    container->addChild(wheel);
    wheelLayout_ = std::move(wheel);
}

void SuperWheelView::formatLabels() {
    // Digits are grouped in threes with commas and at most two decimals are kept: without an
    // abbreviation 1250000 reads "1,250,000".
    DefaultNumberFormatter formatter;
    formatter.setFractionalDigits(2);
    formatter.setGroupingPattern("3;*");
    formatter.setGroupingSeparator(",");
    formatter.setUseGrouping(true);
    formatter.setLeadingZero(false);
    formatter.setTrailingZeros(false);
    std::optional<std::string> abbreviation = std::string(NumberFormatter::NONE);
    const auto own = resourceBundle();
    const auto variables = own ? own->getJSON("Variables") : nullptr;
    const auto object = variables ? variables->data().asObject() : nullptr;
    const std::string key = "format_" + std::to_string(slices_.size()) + "slices";
    // The bundle can choose an abbreviation per wedge count: for eight wedges the key is
    // "format_8slices". A missing or null entry keeps NONE.
    if (object && object->has(key) && !object->get(key).isNullish()) abbreviation = Coercion::toText(object->get(key));
    formatter.setAbbreviation(abbreviation);
    for (std::size_t i = 0; i < slices_.size(); ++i) {
        // Label i shows wedge i. A wedge whose label is missing or of another type is passed over.
        const auto label = getControlFromGroup("WheelLabel", static_cast<int>(i), true);
        const std::string text = formatter.format(slices_[i]);
        if (auto kitLabel = std::dynamic_pointer_cast<ui::Label>(label)) {
            kitLabel->setText(text);
        } else if (auto field = std::dynamic_pointer_cast<TextField>(label)) {
            field->setText(text);
        }
    }
}

// --- Showing and closing ---

void SuperWheelView::show(std::function<void()> done) {
    // A request that arrives while the pop-up is up or still hiding is finished at once, and the
    // callback of the first showing stays in place.
    if (visible() || done_) {
        if (done) done();
        return;
    }
    // An absent callback is replaced by an empty one because done_ doubles as the showing flag:
    // with a null done_, close and searchReward would return without doing anything.
    done_ = done ? std::move(done) : [] {};
    closing_ = false;
    setVisible(true);
    fillStoreRow();
    // A purchase that ended in the error box leaves these buttons disabled, so each showing turns
    // them on again. The close button follows in opened.
    for (const auto& button : {buyButton(), secondaryButton()}) {
        if (button) button->setIsEnabled(true);
    }
    killTweens({"HideButtons", "ShowButtons", "GrowWheel", "OnShow", "OnHide"});
    playTracked("OnShow", &SuperWheelView::opened);
}

void SuperWheelView::fillStoreRow() {
    Products products;
    if (productStoreService_) {
        // Both the item type and the product id must match. Without a store service or a match the
        // list goes on empty.
        for (const auto& [id, product] : productStoreService_->getProductsList()) {
            if (product.itemType == ITEM_TYPE && product.specId == productId_) products.push_back(product);
        }
    }
    addProductRows(std::move(products));
}

void SuperWheelView::addProductRows(Products products, bool sort) {
    // The pop-up fills its row at every showing: the earlier hooks go first.
    unhookRows();
    PurchasingView::addProductRows(std::move(products), sort);
}

void SuperWheelView::opened() {
    playTracked("ShowButtons");
    if (auto button = closeButton()) button->setIsEnabled(true);
}

void SuperWheelView::close() {
    // Only the first close of a showing counts; a second tap during the hide animation would
    // otherwise start it again.
    if (!done_ || closing_) return;
    closing_ = true;
    // The screen stops listening for a running purchase and a waiting retry is cancelled. A
    // player-data reply already under way can still arrive; searchReward turns it away by done_
    // and closing_.
    dropPurchaseListeners();
    if (const auto& local = viewProcessManager()) local->removeByName(RETRY);
    killTweens({"HideButtons", "ShowButtons", "OnShow", "OnHide"});
    playTracked("OnHide", &SuperWheelView::hidden);
}

void SuperWheelView::hidden() {
    setVisible(false);
    closing_ = false;
    // The callback is taken out and done_ cleared before the call, because the callback may show
    // the pop-up again and show would refuse while done_ is set. The explicit null is needed since
    // a moved-from function has no specified content.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

void SuperWheelView::setButtonsEnabled(bool on) {
    // The close button is switched too, so while a purchase, search or spin runs the player cannot
    // leave through it.
    for (const auto& button : {closeButton(), buyButton(), secondaryButton()}) {
        if (button) button->setIsEnabled(on);
    }
}

void SuperWheelView::removeFromStage() {
    stopTicks();
    PurchasingView::removeFromStage();
    // A pop-up that leaves with its HUD bar while it shows would hold the pop-up queue.
    if (done_) hidden();
}

void SuperWheelView::onDispose() {
    if (wheelLayout_) {
        // The wheel is taken off and disposed before the base class tears down the screen that
        // contains it.
        wheelLayout_->removeFromParent();
        wheelLayout_->dispose();
        wheelLayout_.reset();
    }
    PurchasingView::onDispose();
}

void SuperWheelView::killTweens(std::initializer_list<const char*> names) {
    const auto& local = viewProcessManager();
    if (!local) return;
    for (const char* name : names) local->killTween(name);
}

void SuperWheelView::playTracked(const char* name, void (SuperWheelView::*then)()) {
    const auto& local = viewProcessManager();
    auto played = playAnimation(name);
    if (!played || !local) {
        // Nothing to wait for: the flow goes on at once.
        if (then) (this->*then)();
        return;
    }
    if (then) {
        auto step = whileAlive(then);
        played->setCallback(TweenEvent::Complete, [step](Animation&, const ValueList&) { step(); });
    }
    // An earlier run under the same name is dealt with before the new tween takes the name, by
    // which killTweens finds it later.
    local->completeTween(name);
    local->addTween(name, played);
}

}  // namespace lumi
