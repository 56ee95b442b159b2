#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/event/ScopedConnection.h"
#include "platform/ui/ListDataViewPort.h"
#include "platform/ui/Scroller.h"

namespace lumi::ui {

class HierarchicalCollection;
class IListItemRenderer;
class LinearLayout;
class ListCollection;

// A scroller over a collection, showing each item in view in an item renderer and recycling
// renderers as it scrolls (ListDataViewPort.h tells how). Renderers come from
// `itemRendererFactory` (none: the kit's ListItemRenderer), or, when `factoryIDFunction` gives
// an item an id, from the factory registered under that id (kinds of pages).
//
// Layout: a horizontal or vertical kit layout (default: vertical, items as wide as the view),
// with its gap and paddings. A list that does not clip its content keeps one more renderer on
// each side of the view, since its neighbours show beyond its edges. A list without a size of
// its own has no view to limit it and shows every item.
//
// Selection: when `isSelectable`, a tap on a renderer (a touch that begins and ends within its
// rectangle and that no other control claimed, so no drag) selects its item; selectedIndex is -1 without a
// selection, and every change of it dispatches "change". Items added or removed before the
// selected one move the selection with it; removing the selected item or replacing all items
// clears it. An index out of range is refused with a report.
class List : public Scroller {
public:
    using ItemRendererFactory = ListDataViewPort::Factory;
    using FactoryIdFunction = ListDataViewPort::FactoryIdFunction;

    List();
    ~List() override;

    const std::shared_ptr<ListCollection>& dataProvider() const { return data_->collection(); }
    void setDataProvider(std::shared_ptr<ListCollection> collection);
    // Groups of items, shown as one run of items, group by group (the data provider becomes a
    // collection of them, made afresh when the groups are replaced). None: no items.
    const std::shared_ptr<HierarchicalCollection>& groupedDataProvider() const { return groups_; }
    void setGroupedDataProvider(std::shared_ptr<HierarchicalCollection> groups);
    const std::shared_ptr<LinearLayout>& layout() const { return data_->layout(); }
    // None: the default vertical layout.
    void setLayout(std::shared_ptr<LinearLayout> layout);

    const ItemRendererFactory& itemRendererFactory() const { return defaultFactory_; }
    void setItemRendererFactory(ItemRendererFactory factory);
    ItemRendererFactory itemRendererFactoryWithID(const std::string& id) const { return data_->factory(id); }
    // A null factory removes the id.
    void setItemRendererFactoryWithID(const std::string& id, ItemRendererFactory factory);
    const FactoryIdFunction& factoryIDFunction() const { return factoryIdFunction_; }
    void setFactoryIDFunction(FactoryIdFunction function);

    bool isSelectable() const { return selectable_; }
    // Off clears the selection.
    void setIsSelectable(bool on);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    std::optional<Value> selectedItem() const;
    // The item of the current page: the horizontal page index of a horizontal list, the
    // vertical one of a vertical list; none without items.
    std::optional<Value> itemAtPageIndex() const;

    // The renderers showing items now, in item order.
    std::vector<std::shared_ptr<IListItemRenderer>> itemRenderers() const { return data_->renderers(); }
    // Renderers made so far, and those alive now (showing items or waiting in their pools).
    int createdItemRendererCount() const { return data_->createdCount(); }
    int aliveItemRendererCount() const { return data_->aliveCount(); }
    const std::shared_ptr<ListDataViewPort>& dataViewPort() const { return data_; }

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    explicit List(std::shared_ptr<ListDataViewPort> viewPort);
    void onTap(TouchEvent& event);
    std::shared_ptr<IListItemRenderer> rendererAt(const Point& global) const;
    void watchCollection();
    void moveSelection(int index);

    std::shared_ptr<ListDataViewPort> data_;
    std::shared_ptr<HierarchicalCollection> groups_;
    ScopedConnection groupsReset_;
    ItemRendererFactory defaultFactory_;
    FactoryIdFunction factoryIdFunction_;
    std::vector<ScopedConnection> collectionListeners_;
    bool selectable_ = true;
    int selectedIndex_ = -1;
    int tapTouch_ = -1;
    std::weak_ptr<IListItemRenderer> tapRenderer_;
};

}  // namespace lumi::ui
