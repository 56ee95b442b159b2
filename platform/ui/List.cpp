/*
 * Joins a scroller to the view port that makes and places item renderers, and keeps the selection
 * in step with taps and collection edits. Setters pass their values on to the view port, which
 * does the showing; the list listens to the collection as well, but only to shift or clear the
 * selected index. Changes of that index go through moveSelection(), which tells the view port and
 * then dispatches the change. A new collection has to reach the view port before watchCollection()
 * runs, because the list reads its collection back from there.
 */
#include "platform/ui/List.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ExclusiveTouch.h"
#include "platform/ui/HierarchicalCollection.h"
#include "platform/ui/IListItemRenderer.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ListCollection.h"

namespace lumi::ui {

StyleClass& List::globalStyles() {
    static StyleClass styles("List", &Scroller::globalStyles());
    return styles;
}

List::List() : List(std::make_shared<ListDataViewPort>()) {}

// The scroller and data_ share one view port. The base class is initialised before the members, so
// the pointer is copied to Scroller before it is moved into data_.
List::List(std::shared_ptr<ListDataViewPort> viewPort) : Scroller(viewPort), data_(std::move(viewPort)) {
    // Listens to the list itself, after the scroller's own touch handling.
    addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTap(e); });
}

List::~List() = default;

void List::setGroupedDataProvider(std::shared_ptr<HierarchicalCollection> groups) {
    if (refusesWrites() || groups == groups_) return;
    groupsReset_.disconnect();
    groups_ = std::move(groups);
    // Copies the groups' items into one flat run. The first call finds no collection and makes
    // one; later calls, on a reset of the groups, refill that same collection, whose own reset
    // event then clears the selection. Null groups leave an empty collection rather than none.
    auto flatten = [this] {
        std::vector<Value> items;
        if (groups_) groups_->forEachItem([&](int, int, const Value& item) { items.push_back(item); });
        if (dataProvider()) {
            dataProvider()->setData(std::move(items));
        } else {
            data_->setCollection(std::make_shared<ListCollection>(std::move(items)));
            watchCollection();
        }
    };
    if (groups_) groupsReset_ = groups_->addEventListener(HierarchicalCollection::RESET, [flatten](Event&) { flatten(); });
    // A collection of its own, so that the one a caller gave is left alone.
    data_->setCollection(nullptr);
    // With no collection set this only drops the listeners on the old one, so the selection is
    // cleared before the new items arrive.
    watchCollection();
    moveSelection(-1);
    flatten();
}

void List::setDataProvider(std::shared_ptr<ListCollection> collection) {
    // Passing the collection already in use returns before the groups are dropped, so a grouped
    // list stays grouped.
    if (refusesWrites() || collection == dataProvider()) return;
    groupsReset_.disconnect();
    groups_.reset();
    data_->setCollection(std::move(collection));
    watchCollection();
    moveSelection(-1);
}

void List::watchCollection() {
    collectionListeners_.clear();
    const auto& collection = dataProvider();
    if (!collection) return;
    // An item inserted at the selected index pushes the selected one back, hence the inclusive
    // comparison: with 3 selected, an insert at 1 or at 3 gives 4, and one at 4 changes nothing.
    collectionListeners_.emplace_back(collection->addEventListener(ListCollection::ADD_ITEM, [this](Event& e) {
        const int i = static_cast<int>(e.data().asInteger().value_or(-1));
        if (selectedIndex_ >= 0 && i >= 0 && i <= selectedIndex_) moveSelection(selectedIndex_ + 1);
    }));
    collectionListeners_.emplace_back(collection->addEventListener(ListCollection::REMOVE_ITEM, [this](Event& e) {
        const int i = static_cast<int>(e.data().asInteger().value_or(-1));
        if (i == selectedIndex_) {
            moveSelection(-1);
        } else if (i >= 0 && i < selectedIndex_) {
            moveSelection(selectedIndex_ - 1);
        }
    }));
    collectionListeners_.emplace_back(
        collection->addEventListener(ListCollection::RESET, [this](Event&) { moveSelection(-1); }));
}

void List::setLayout(std::shared_ptr<LinearLayout> layout) {
    if (refusesWrites()) return;
    data_->setLayout(std::move(layout));
}

void List::setItemRendererFactory(ItemRendererFactory factory) {
    if (refusesWrites()) return;
    defaultFactory_ = factory;
    data_->setDefaultFactory(std::move(factory));
}

void List::setItemRendererFactoryWithID(const std::string& id, ItemRendererFactory factory) {
    if (refusesWrites()) return;
    data_->setFactory(id, std::move(factory));
}

void List::setFactoryIDFunction(FactoryIdFunction function) {
    if (refusesWrites()) return;
    factoryIdFunction_ = function;
    data_->setFactoryIdFunction(std::move(function));
}

void List::setIsSelectable(bool on) {
    if (refusesWrites() || on == selectable_) return;
    selectable_ = on;
    if (!on) moveSelection(-1);
}

void List::setSelectedIndex(int index) {
    if (refusesWrites()) return;
    // Without a collection or items the length is 0, so -1 is the one index accepted.
    const int length = dataProvider() ? dataProvider()->length() : 0;
    if (index < -1 || index >= length) {
        KitReport::warning("A list has no item " + std::to_string(index) + " to select; the selection is kept");
        return;
    }
    moveSelection(index);
}

void List::moveSelection(int index) {
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    // The view port learns the index before the event goes out, so a listener finds the list and
    // its view port in agreement.
    data_->setSelectedIndex(index);
    dispatchEventWith(Event::CHANGE);
}

std::optional<Value> List::selectedItem() const {
    if (selectedIndex_ < 0 || !dataProvider()) return std::nullopt;
    return dataProvider()->getItemAt(selectedIndex_);
}

std::optional<Value> List::itemAtPageIndex() const {
    if (!dataProvider()) return std::nullopt;
    return dataProvider()->getItemAt(data_->isHorizontal() ? horizontalPageIndex() : verticalPageIndex());
}

// Compares in the view port's own coordinates, where the renderers are laid out, and returns the
// first visible match in item order.
std::shared_ptr<IListItemRenderer> List::rendererAt(const Point& global) const {
    const Point p = data_->globalToLocal(global);
    for (const auto& renderer : data_->renderers()) {
        const Control& view = renderer->control();
        if (view.visible() && view.bounds(data_.get()).contains(p)) return renderer;
    }
    return nullptr;
}

// Follows one touch at a time: the first call that finds a touch beginning on a renderer stores
// its id, and later calls wait for that id to end. Other touches are ignored meanwhile.
void List::onTap(TouchEvent& event) {
    if (!isEnabled() || isDisposed()) return;
    if (tapTouch_ < 0) {
        auto began = event.getTouch(this, TouchPhase::Began);
        if (!began) return;
        // The renderer under the finger, wherever in its rectangle (its own children may
        // leave room that takes no touch).
        auto renderer = rendererAt(began->global());
        if (!renderer) return;
        tapTouch_ = began->id();
        tapRenderer_ = renderer;
        return;
    }
    const Touch* touch = nullptr;
    for (const auto& t : event.touches())
        if (t.id() == tapTouch_) touch = &t;
    if (!touch || touch->phase() != TouchPhase::Ended) return;
    // Forgotten before the checks below, so a tap that selects nothing still leaves the list ready
    // for the next one.
    tapTouch_ = -1;
    auto renderer = tapRenderer_.lock();
    tapRenderer_.reset();
    if (!renderer || !selectable_) return;
    Stage* stage = stagePointer();
    if (!stage || ExclusiveTouch::forStage(*stage)->getClaim(touch->id())) return;
    // The renderer may have been recycled during the touch: one cleared by the view port was shown
    // index -1, and one given another item selects the item it shows at release.
    if (renderer->index() >= 0 && rendererAt(touch->global()) == renderer) moveSelection(renderer->index());
}

void List::draw() {
    // Set before the scroller draws, so that the view port already has the count for this pass.
    data_->setExtraItems(clipContent() ? 0 : 1);
    Scroller::draw();
}

}  // namespace lumi::ui
