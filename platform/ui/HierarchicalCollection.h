#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/event/EventDispatcher.h"
#include "platform/value/Value.h"

namespace lumi::ui {

// Items in groups, as a layout's "data" gives them: an array of groups, each a value whose
// "children" member is the array of its items (a group without one has none). The collection
// holds the data as given (it is the same array), and reads groups and items from it; it is
// held by a list and walked, and offers no editing beyond replacing the data ("reset", then
// "change").
class HierarchicalCollection : public EventDispatcher {
public:
    static constexpr std::string_view RESET = "reset";
    static constexpr std::string_view CHILDREN = "children";

    HierarchicalCollection() = default;
    // Null or undefined: no groups. Data that is no array is refused with a report.
    explicit HierarchicalCollection(Value data);

    const Value& data() const { return data_; }
    void setData(Value data);

    int groupCount() const;
    std::optional<Value> getGroupAt(int group) const;
    // None for a group out of range.
    std::optional<int> itemCountAt(int group) const;
    std::optional<Value> getItemAt(int group, int index) const;
    // Every item, group by group, in order.
    void forEachItem(const std::function<void(int group, int index, const Value& item)>& visit) const;

private:
    static Value accepted(Value data);

    Value data_;
};

}  // namespace lumi::ui
