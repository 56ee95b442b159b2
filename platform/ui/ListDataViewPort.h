#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/event/ScopedConnection.h"
#include "platform/ui/ScrollViewPort.h"

namespace lumi::ui {

class IListItemRenderer;
class LinearLayout;
class List;
class ListCollection;

// The view port of a list: one item renderer for each item in view (and `extraItems` more on
// each side), laid out virtually by a horizontal or vertical layout: item i stands at the
// leading padding + i * (item size + gap), every item as large along the row as the layout's
// typical item size, or else as the first item's renderer measures. Across the row a justified
// item takes the room inside the paddings, others their own size, aligned as the layout says.
//
// Renderers are kept per factory id. When the items in view change, a renderer that still
// shows an item in view keeps it (whatever its index now); the others go back to their id's
// pool and are handed the new items of that id; a pooled renderer that no new item takes is
// cleared (its data-change hook hears no item) and taken off the display list, to wait for an
// item of its id. An item whose factory id has no factory is shown by the default renderer, and
// that id is reported once. Disposing the view port disposes every renderer, in view or
// pooled, once.
class ListDataViewPort : public ScrollViewPort {
public:
    using Factory = std::function<std::shared_ptr<IListItemRenderer>()>;
    using FactoryIdFunction = std::function<std::string(const Value& item, int index)>;

    ListDataViewPort();
    ~ListDataViewPort() override;

    const std::shared_ptr<ListCollection>& collection() const { return collection_; }
    void setCollection(std::shared_ptr<ListCollection> collection);
    const std::shared_ptr<LinearLayout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<LinearLayout> layout);
    void setDefaultFactory(Factory factory);
    void setFactory(const std::string& id, Factory factory);
    Factory factory(const std::string& id) const;
    void setFactoryIdFunction(FactoryIdFunction function);
    void setExtraItems(int count);
    void setSelectedIndex(int index);

    // The renderers showing items now, by index.
    std::vector<std::shared_ptr<IListItemRenderer>> renderers() const;
    // Renderers made so far, and those alive (in view or pooled).
    int createdCount() const { return created_; }
    int aliveCount() const;
    bool isHorizontal() const;

    void dispose() override;

protected:
    void draw() override;

private:
    struct Entry {
        std::shared_ptr<IListItemRenderer> renderer;
        std::shared_ptr<Control> view;
        std::string id;
    };

    std::string idFor(const Value& item, int index);
    Entry make(const std::string& id);
    void disposeRenderers();
    void watchCollection();
    std::weak_ptr<List> ownerList() const;

    std::shared_ptr<ListCollection> collection_;
    std::vector<ScopedConnection> collectionListeners_;
    std::shared_ptr<LinearLayout> layout_;
    ScopedConnection layoutChange_;
    Factory defaultFactory_;
    std::map<std::string, Factory, std::less<>> factories_;
    FactoryIdFunction factoryIdFunction_;
    std::set<std::string, std::less<>> reported_;
    int extraItems_ = 0;
    int selectedIndex_ = -1;

    std::map<int, Entry> active_;
    std::map<std::string, std::vector<Entry>, std::less<>> pool_;
    std::set<int> updates_;
    bool refreshAll_ = false;
    bool typicalStale_ = true;
    double itemSize_ = 0;
    int created_ = 0;
};

}  // namespace lumi::ui
