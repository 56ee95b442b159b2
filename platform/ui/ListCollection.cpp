/*
 * Holds an ordered run of values and tells listeners about each kind of edit. Mutators check the
 * index, change the items and only then call announce(), so a listener that reads the collection
 * sees the new state. Refused edits return before that point and dispatch nothing.
 */
#include "platform/ui/ListCollection.h"

#include "platform/ui/KitReport.h"
#include "platform/value/Array.h"
#include "platform/value/TypedVector.h"

namespace lumi::ui {

std::vector<Value> ListCollection::itemsOf(const Value& data) {
    if (data.isNullish()) return {};
    // Only the array's dense part is taken.
    if (auto array = data.asArray()) return array->dense;
    if (auto vector = data.asVector()) {
        std::vector<Value> items;
        items.reserve(vector->size());
        for (std::size_t i = 0; i < vector->size(); ++i) items.push_back(vector->at(i));
        return items;
    }
    KitReport::warning(std::string("A collection's data is a list of items, not ") + data.kindName() +
                       "; the collection is empty");
    return {};
}

CollectionResult ListCollection::outOfRange(int index, int last) const {
    return CollectionResult::refused("Index " + std::to_string(index) + " is out of range (0 to " +
                                     std::to_string(last) + ")");
}

// The specific event goes first, so a listener of the general change event runs after those that
// adjust to the index. Whole-collection events carry -1.
void ListCollection::announce(std::string_view type, int index) {
    dispatchEventWith(type, false, Value(index));
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::setData(std::vector<Value> items) {
    items_ = std::move(items);
    announce(RESET, -1);
}

std::optional<Value> ListCollection::getItemAt(int index) const {
    if (index < 0 || index >= length()) return std::nullopt;
    return items_[static_cast<std::size_t>(index)];
}

// A linear search that stops at the first match, so of two equal items the earlier one is found.
int ListCollection::getItemIndex(const Value& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].sameAs(item)) return static_cast<int>(i);
    return -1;
}

void ListCollection::addItem(Value item) {
    items_.push_back(std::move(item));
    announce(ADD_ITEM, length() - 1);
}

CollectionResult ListCollection::addItemAt(Value item, int index) {
    // The length itself is allowed here, and means appending.
    if (index < 0 || index > length()) return outOfRange(index, length());
    items_.insert(items_.begin() + index, std::move(item));
    announce(ADD_ITEM, index);
    return CollectionResult::done();
}

CollectionResult ListCollection::removeItem(const Value& item) {
    const int index = getItemIndex(item);
    if (index < 0) return CollectionResult::refused("The item is not in the collection");
    // The index was just found, so this is not refused. With A, B, A, removing A erases index 0
    // and leaves B, A.
    return removeItemAt(index);
}

CollectionResult ListCollection::removeItemAt(int index) {
    if (index < 0 || index >= length()) return outOfRange(index, length() - 1);
    items_.erase(items_.begin() + index);
    announce(REMOVE_ITEM, index);
    return CollectionResult::done();
}

CollectionResult ListCollection::setItemAt(Value item, int index) {
    if (index < 0 || index >= length()) return outOfRange(index, length() - 1);
    items_[static_cast<std::size_t>(index)] = std::move(item);
    announce(REPLACE_ITEM, index);
    return CollectionResult::done();
}

void ListCollection::removeAll() {
    // An empty collection stays silent here, whereas setData() announces a reset even for no
    // items.
    if (items_.empty()) return;
    items_.clear();
    announce(RESET, -1);
}

CollectionResult ListCollection::updateItemAt(int index) {
    if (index < 0 || index >= length()) return outOfRange(index, length() - 1);
    // The items are untouched; the index tells a view which renderer to show afresh.
    announce(UPDATE_ITEM, index);
    return CollectionResult::done();
}

void ListCollection::updateAll() { announce(UPDATE_ALL, -1); }

}  // namespace lumi::ui
