#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/ui/CollectionResult.h"
#include "platform/value/Value.h"

namespace lumi::ui {

// The items a list shows, in order: any values, the application's records among them (host
// objects, a pair of records as one item). Items are told apart by identity (Value::sameAs):
// the same record, the same container, or an equal scalar.
//
// Every change dispatches its own event with the index concerned as data ("addItem",
// "removeItem", "replaceItem", "updateItem"; "reset" when the whole data is replaced or
// emptied, "updateAll" when every item should be shown afresh), then "change". An index out of
// range or an item that is not there gives a refused result and changes nothing.
class ListCollection : public EventDispatcher {
public:
    static constexpr std::string_view ADD_ITEM = "addItem";
    static constexpr std::string_view REMOVE_ITEM = "removeItem";
    static constexpr std::string_view REPLACE_ITEM = "replaceItem";
    static constexpr std::string_view UPDATE_ITEM = "updateItem";
    static constexpr std::string_view UPDATE_ALL = "updateAll";
    static constexpr std::string_view RESET = "reset";

    ListCollection() = default;
    explicit ListCollection(std::vector<Value> items) : items_(std::move(items)) {}
    // A layout's "data": the elements of an array or a typed vector (copied: later changes of
    // the array do not reach the collection); null or undefined give none. Anything else is
    // refused with a report, and the collection is empty.
    static std::vector<Value> itemsOf(const Value& data);

    int length() const { return static_cast<int>(items_.size()); }
    const std::vector<Value>& data() const { return items_; }
    // Replaces every item ("reset").
    void setData(std::vector<Value> items);

    std::optional<Value> getItemAt(int index) const;
    // -1 when the item is not in the collection.
    int getItemIndex(const Value& item) const;
    bool contains(const Value& item) const { return getItemIndex(item) >= 0; }

    void addItem(Value item);
    // At an index from 0 to length().
    CollectionResult addItemAt(Value item, int index);
    CollectionResult removeItem(const Value& item);
    CollectionResult removeItemAt(int index);
    CollectionResult setItemAt(Value item, int index);
    void removeAll();
    // The item changed in place: whatever shows it shows it again.
    CollectionResult updateItemAt(int index);
    void updateAll();

private:
    CollectionResult outOfRange(int index, int last) const;
    void announce(std::string_view type, int index);

    std::vector<Value> items_;
};

}  // namespace lumi::ui
