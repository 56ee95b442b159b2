/*
 * Reads groups and their items straight from one held value, without an index or cache of its own.
 * Counts are worked out on each call, and the item lookups build on the group lookups, so a bad
 * group index comes back as no value at every level.
 */
#include "platform/ui/HierarchicalCollection.h"

#include "platform/ui/KitReport.h"
#include "platform/value/Array.h"

namespace lumi::ui {

// Gives back a null value for refused data, which groupCount() then reads as zero groups.
Value HierarchicalCollection::accepted(Value data) {
    if (data.isNullish() || data.asArray()) return data;
    KitReport::warning(std::string("A hierarchical collection's data is an array of groups, not ") + data.kindName() +
                       "; the collection is empty");
    return Value();
}

HierarchicalCollection::HierarchicalCollection(Value data) : data_(accepted(std::move(data))) {}

void HierarchicalCollection::setData(Value data) {
    data_ = accepted(std::move(data));
    // The new data is in place before either event, so listeners read the new groups.
    dispatchEventWith(RESET);
    dispatchEventWith(Event::CHANGE);
}

int HierarchicalCollection::groupCount() const {
    auto groups = data_.asArray();
    return groups ? static_cast<int>(groups->size()) : 0;
}

std::optional<Value> HierarchicalCollection::getGroupAt(int group) const {
    if (group < 0 || group >= groupCount()) return std::nullopt;
    return data_[group];
}

std::optional<int> HierarchicalCollection::itemCountAt(int group) const {
    auto g = getGroupAt(group);
    if (!g) return std::nullopt;
    // A group whose children are missing or not an array counts as 0 items; no value is kept for a
    // group out of range.
    auto items = (*g)[CHILDREN].asArray();
    return items ? static_cast<int>(items->size()) : 0;
}

std::optional<Value> HierarchicalCollection::getItemAt(int group, int index) const {
    auto count = itemCountAt(group);
    if (!count || index < 0 || index >= *count) return std::nullopt;
    // A count exists only for a group in range, so getGroupAt() has a value here.
    return (*getGroupAt(group))[CHILDREN][index];
}

void HierarchicalCollection::forEachItem(const std::function<void(int, int, const Value&)>& visit) const {
    for (int g = 0; g < groupCount(); ++g) {
        const int n = itemCountAt(g).value_or(0);
        for (int i = 0; i < n; ++i) visit(g, i, *getItemAt(g, i));
    }
}

}  // namespace lumi::ui
