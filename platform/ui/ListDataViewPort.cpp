/*
 * Shows the part of a collection that is in view, giving renderers out again as items come and go.
 * Setters and collection listeners do no layout themselves: they record what went stale and
 * invalidate, and draw() takes up those flags in one pass. That pass settles one size for all
 * items, works out the range in view, matches renderers to items and places them. Renderers in use
 * sit in active_ by item index and spare ones in pool_ by factory id; a renderer is only reused
 * for an item with the same id.
 */
#include "platform/ui/ListDataViewPort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/error/UncaughtErrors.h"
#include "platform/ui/IListItemRenderer.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ListItemRenderer.h"

namespace lumi::ui {
namespace {

std::shared_ptr<LinearLayout> defaultLayout() {
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Justify);
    return layout;
}

}  // namespace

// Null picks the default layout, so layout_ is set from the start; draw() dereferences it without
// a check.
ListDataViewPort::ListDataViewPort() { setLayout(nullptr); }

ListDataViewPort::~ListDataViewPort() = default;

// A layout that is not a HorizontalLayout counts as vertical.
bool ListDataViewPort::isHorizontal() const { return dynamic_cast<const HorizontalLayout*>(layout_.get()) != nullptr; }

// Existing renderers are kept: the next draw matches them by item, so an item found in both
// collections can keep its renderer.
void ListDataViewPort::setCollection(std::shared_ptr<ListCollection> collection) {
    if (refusesWrites() || collection == collection_) return;
    collection_ = std::move(collection);
    watchCollection();
    refreshAll_ = true;
    typicalStale_ = true;
    invalidate(Invalidation::DATA);
}

void ListDataViewPort::watchCollection() {
    collectionListeners_.clear();
    if (!collection_) return;
    // One handler serves all six event types. Adding, removing or replacing needs no index
    // recorded, because draw() compares the items themselves with what the renderers show.
    auto changed = [this](Event& e) {
        const auto index = e.data().asInteger();
        if (e.type() == ListCollection::UPDATE_ITEM && index) updates_.insert(static_cast<int>(*index));
        if (e.type() == ListCollection::UPDATE_ALL || e.type() == ListCollection::RESET) refreshAll_ = true;
        // The first item's renderer may measure otherwise once the items have changed.
        if (e.type() != ListCollection::UPDATE_ALL && e.type() != ListCollection::UPDATE_ITEM) typicalStale_ = true;
        invalidate(Invalidation::DATA);
    };
    for (auto type : {ListCollection::ADD_ITEM, ListCollection::REMOVE_ITEM, ListCollection::REPLACE_ITEM,
                      ListCollection::UPDATE_ITEM, ListCollection::UPDATE_ALL, ListCollection::RESET}) {
        collectionListeners_.emplace_back(collection_->addEventListener(type, changed));
    }
}

void ListDataViewPort::setLayout(std::shared_ptr<LinearLayout> layout) {
    if (refusesWrites()) return;
    // The old layout is let go first, so later edits to it no longer redraw this view port.
    layoutChange_.disconnect();
    layout_ = layout ? std::move(layout) : defaultLayout();
    layoutChange_ = layout_->addEventListener(Event::CHANGE, [this](Event&) {
        typicalStale_ = true;
        invalidate(Invalidation::LAYOUT);
    });
    typicalStale_ = true;
    invalidate(Invalidation::LAYOUT);
}

void ListDataViewPort::setDefaultFactory(Factory factory) {
    if (refusesWrites()) return;
    defaultFactory_ = std::move(factory);
    // Renderers made so far may come from the old factory, and the pools would hand them out
    // again, so they are all thrown away.
    disposeRenderers();
    invalidate(Invalidation::DATA);
}

void ListDataViewPort::setFactory(const std::string& id, Factory factory) {
    if (refusesWrites()) return;
    if (factory) {
        factories_[id] = std::move(factory);
    } else {
        factories_.erase(id);
    }
    // Lets a missing factory be reported once more if this id is removed and then asked for again.
    reported_.erase(id);
    disposeRenderers();
    invalidate(Invalidation::DATA);
}

ListDataViewPort::Factory ListDataViewPort::factory(const std::string& id) const {
    auto it = factories_.find(id);
    return it == factories_.end() ? Factory() : it->second;
}

// Renderers are kept here. Draw compares each one's id with the id its item now gets, and pools
// those that differ.
void ListDataViewPort::setFactoryIdFunction(FactoryIdFunction function) {
    if (refusesWrites()) return;
    factoryIdFunction_ = std::move(function);
    typicalStale_ = true;
    invalidate(Invalidation::DATA);
}

void ListDataViewPort::setExtraItems(int count) {
    if (refusesWrites() || count == extraItems_) return;
    extraItems_ = std::max(0, count);
    invalidate(Invalidation::LAYOUT);
}

void ListDataViewPort::setSelectedIndex(int index) {
    if (refusesWrites() || index == selectedIndex_) return;
    selectedIndex_ = index;
    invalidate(Invalidation::SELECTED);
}

std::vector<std::shared_ptr<IListItemRenderer>> ListDataViewPort::renderers() const {
    std::vector<std::shared_ptr<IListItemRenderer>> out;
    // The map is ordered by index, which gives the item order.
    for (const auto& [index, entry] : active_) out.push_back(entry.renderer);
    return out;
}

int ListDataViewPort::aliveCount() const {
    int n = static_cast<int>(active_.size());
    for (const auto& [id, entries] : pool_) n += static_cast<int>(entries.size());
    return n;
}

// Empty unless the direct parent is a List. The dynamic cast has proved the type, so the static
// cast of the shared pointer holds.
std::weak_ptr<List> ListDataViewPort::ownerList() const {
    auto* list = dynamic_cast<List*>(parentPointer());
    if (!list) return {};
    return std::static_pointer_cast<List>(list->sharedFromThis());
}

// An empty result means the default factory. It comes from having no function, from a function
// that throws or returns nothing, and from an id without a factory, which is reported the first
// time only.
std::string ListDataViewPort::idFor(const Value& item, int index) {
    if (!factoryIdFunction_) return {};
    std::string id;
    UncaughtErrors::runGuarded([&] { id = factoryIdFunction_(item, index); });
    if (id.empty() || factories_.count(id)) return id;
    if (reported_.insert(id).second) {
        KitReport::error("A list has no item renderer factory \"" + id + "\"; its items show in the default renderer");
    }
    return {};
}

ListDataViewPort::Entry ListDataViewPort::make(const std::string& id) {
    // A copy of the factory, so that it outlives a call that replaces the stored one while it
    // runs.
    Factory chosen = id.empty() ? defaultFactory_ : factory(id);
    std::shared_ptr<IListItemRenderer> renderer;
    if (chosen) UncaughtErrors::runGuarded([&] { renderer = chosen(); });
    if (!renderer) {
        if (chosen) KitReport::warning("A list's item renderer factory made no renderer; the default renderer stands in");
        renderer = std::make_shared<ListItemRenderer>();
    }
    ++created_;
    // The entry keeps the id asked for even when the default renderer stands in, so it is pooled
    // and reused under that id.
    Entry e{renderer, std::static_pointer_cast<Control>(renderer->control().sharedFromThis()), id};
    addChild(e.view);
    e.renderer->setUp(ownerList(), id);
    return e;
}

// Entries are moved to a local list and both containers emptied before any hook runs, so a hook
// that calls back in finds no half-disposed renderers.
void ListDataViewPort::disposeRenderers() {
    std::vector<Entry> all;
    for (auto& [index, entry] : active_) all.push_back(std::move(entry));
    for (auto& [id, entries] : pool_)
        for (auto& entry : entries) all.push_back(std::move(entry));
    active_.clear();
    pool_.clear();
    typicalStale_ = true;
    for (auto& entry : all) {
        entry.renderer->runDisposeHook();
        entry.view->removeFromParent(Dispose::Yes);
    }
}

void ListDataViewPort::draw() {
    const LinearLayout& layout = *layout_;
    const bool horizontal = isHorizontal();
    const int n = collection_ ? collection_->length() : 0;
    // From here on, main is the direction the items run in and cross the other one, so one body
    // serves both kinds of layout.
    const double lead = horizontal ? layout.paddingLeft() : layout.paddingTop();
    const double trail = horizontal ? layout.paddingRight() : layout.paddingBottom();
    const double crossLead = horizontal ? layout.paddingTop() : layout.paddingLeft();
    const double crossTrail = horizontal ? layout.paddingBottom() : layout.paddingRight();
    const double gap = layout.gap();
    const double viewMain = horizontal ? visibleWidth() : visibleHeight();
    const double viewCross = horizontal ? visibleHeight() : visibleWidth();
    const double scroll = horizontal ? horizontalScrollPosition() : verticalScrollPosition();
    const bool justify =
        horizontal ? layout.verticalAlign() == VerticalAlign::Justify : layout.horizontalAlign() == HorizontalAlign::Justify;
    // NaN stands for a view without a size of its own. Otherwise this is the view less its
    // paddings, never below 0: a view of 100 with paddings of 10 and 10 leaves 80.
    const double crossRoom = std::isnan(viewCross) ? std::numeric_limits<double>::quiet_NaN()
                                                   : std::max(0.0, viewCross - crossLead - crossTrail);
    const double typical = horizontal ? layout.typicalItemWidth() : layout.typicalItemHeight();
    auto mainOf = [&](Control& c) { return horizontal ? Layout::itemWidth(c) : Layout::itemHeight(c); };
    auto crossOf = [&](Control& c) { return horizontal ? Layout::itemHeight(c) : Layout::itemWidth(c); };
    auto setCross = [&](Control& c, double size) {
        if (horizontal) {
            c.setHeight(size);
        } else {
            c.setWidth(size);
        }
    };

    // The old renderers and pending flags are taken over before any hook or factory runs, so
    // updates that such code asks for are kept for the next draw.
    std::map<int, Entry> previous;
    previous.swap(active_);
    const bool forceAll = refreshAll_;
    refreshAll_ = false;
    std::set<int> updates;
    updates.swap(updates_);
    // Renderers whose hook heard their item in this pass hear it once.
    std::set<const IListItemRenderer*> heard;

    // Which item ids the items in question have; asked once per pass.
    std::map<int, std::string> ids;
    // Returned references stay valid while more ids are added, since map nodes do not move.
    auto idAt = [&](int i, const Value& item) -> const std::string& {
        auto it = ids.find(i);
        if (it == ids.end()) it = ids.emplace(i, idFor(item, i)).first;
        return it->second;
    };
    auto takePooled = [&](const std::string& id) -> std::optional<Entry> {
        auto it = pool_.find(id);
        if (it == pool_.end() || it->second.empty()) return std::nullopt;
        Entry e = std::move(it->second.back());
        it->second.pop_back();
        return e;
    };

    // Every item's size along the row: the layout's typical size, or the first item's.
    if (std::isfinite(typical) && typical >= 0) {
        itemSize_ = typical;
    } else if (typicalStale_ && n > 0) {
        const Value first = *collection_->getItemAt(0);
        const std::string& id = idAt(0, first);
        std::optional<Entry> e;
        for (auto it = previous.begin(); it != previous.end(); ++it) {
            if (it->second.id == id && it->second.renderer->data() && it->second.renderer->data()->sameAs(first)) {
                e = std::move(it->second);
                previous.erase(it);
                break;
            }
        }
        if (!e) e = takePooled(id);
        if (!e) {
            // One of the renderers about to be handed new items, rather than a new one.
            for (auto it = previous.rbegin(); it != previous.rend(); ++it) {
                if (it->second.id != id) continue;
                e = std::move(it->second);
                // A reverse iterator's base is the element after it, so the next one's base is the
                // element itself.
                previous.erase(std::next(it).base());
                break;
            }
        }
        if (!e) e = make(id);
        // Factories and renderer hooks are the application's code and may dispose the list, so the
        // pass stops wherever that is found after calling them.
        if (isDisposed()) return;
        if (e->view->parentPointer() != this) addChild(e->view);
        // Set before measuring, because an item's height can depend on its width, as with wrapped
        // text.
        if (justify && std::isfinite(crossRoom)) setCross(*e->view, crossRoom);
        if (e->renderer->show(first, 0, false)) heard.insert(e->renderer.get());
        if (isDisposed()) return;
        itemSize_ = mainOf(*e->view);
        // Goes back among the candidates, so the first item can claim it if it is in view and it
        // is pooled otherwise. Real indices start at 0, so a negative key cannot clash: with three
        // entries left it is -4.
        previous.emplace(-1 - static_cast<int>(previous.size()), std::move(*e));
    }
    // Cleared even when there are no items; the event or new collection that brings some sets it
    // again.
    typicalStale_ = false;
    const double size = n > 0 ? itemSize_ : 0;
    const double stride = size + gap;

    // The items in view, and the extra ones on each side.
    int first = 0, last = n - 1;
    // Without a view size, or with a stride of 0 or less, the whole range above stands and every
    // item is shown.
    if (n > 0 && !std::isnan(viewMain) && stride > 0) {
        // In doubles until clamped: a position far outside the items (set in code, not yet
        // brought into the range) must not overflow an index.
        const double from = std::floor((scroll - lead - size) / stride) + 1 - extraItems_;
        const double to = std::ceil((scroll + viewMain - lead) / stride) - 1 + extraItems_;
        // The limits n and -1 leave an empty range when the position lies wholly outside the
        // items.
        first = static_cast<int>(std::clamp(from, 0.0, static_cast<double>(n)));
        last = static_cast<int>(std::clamp(to, -1.0, static_cast<double>(n - 1)));
    }
    std::map<int, Value> wanted;
    for (int i = first; i <= last; ++i) {
        if (auto item = collection_->getItemAt(i)) wanted.emplace(i, *item);
    }

    // Renderers that show an item still in view keep it; the rest wait in their pools.
    for (auto& [i, item] : wanted) {
        const std::string& id = idAt(i, item);
        for (auto it = previous.begin(); it != previous.end(); ++it) {
            const auto& data = it->second.renderer->data();
            if (it->second.id == id && data && data->sameAs(item)) {
                active_.emplace(i, std::move(it->second));
                previous.erase(it);
                break;
            }
        }
    }
    // All leftovers are pooled before any item takes one, so a renderer scrolled out at one end
    // can serve the item entering at the other in the same pass.
    for (auto& [i, entry] : previous) pool_[entry.id].push_back(std::move(entry));
    previous.clear();
    for (auto& [i, item] : wanted) {
        if (active_.count(i)) continue;
        const std::string& id = idAt(i, item);
        std::optional<Entry> e = takePooled(id);
        if (!e) e = make(id);
        if (isDisposed()) return;
        active_.emplace(i, std::move(*e));
    }
    // Pooled renderers no item took are cleared and leave the display list.
    for (auto& [id, entries] : pool_) {
        for (auto& entry : entries) {
            // One already cleared in an earlier pass is not cleared again. The pool's entries keep
            // these renderers alive outside the display list.
            if (entry.renderer->data()) {
                entry.renderer->show(std::nullopt, -1, false);
                if (isDisposed()) return;
            }
            entry.renderer->select(false);
            if (entry.view->parentPointer() == this) removeChild(entry.view);
        }
    }

    // Show and place them.
    const double content = n > 0 ? lead + n * size + (n - 1) * gap + trail : lead + trail;
    double shift = 0;
    // Content shorter than the view is aligned as a whole: 180 in a view of 300 moves by 60 when
    // centred and by 120 at the end.
    if (!std::isnan(viewMain) && content < viewMain) {
        const bool centred = horizontal ? layout.horizontalAlign() == HorizontalAlign::Center
                                        : layout.verticalAlign() == VerticalAlign::Middle;
        const bool atEnd = horizontal ? layout.horizontalAlign() == HorizontalAlign::Right
                                      : layout.verticalAlign() == VerticalAlign::Bottom;
        if (centred) shift = (viewMain - content) / 2;
        if (atEnd) shift = viewMain - content;
    }
    double widestCross = 0;
    // A copy of the indices: a hook may change the list.
    std::vector<int> shown;
    for (const auto& [i, entry] : active_) shown.push_back(i);
    for (int i : shown) {
        // Looked up anew each time, since an earlier item's hook may have emptied active_ by
        // setting a factory.
        auto it = active_.find(i);
        if (it == active_.end()) continue;
        Entry& entry = it->second;
        if (entry.view->parentPointer() != this) addChild(entry.view);
        // Forcing shows an item again though it is the same one, after an update of it or of all.
        // A renderer that heard it while being measured is left out.
        const bool force = (forceAll || updates.count(i) > 0) && !heard.count(entry.renderer.get());
        entry.renderer->show(wanted[i], i, force);
        if (isDisposed()) return;
        // Set on every pass, so a recycled renderer does not carry over the mark of its former
        // item.
        entry.renderer->select(i == selectedIndex_);
        Control& view = *entry.view;
        // Only a size given by the layout is imposed. Otherwise a renderer keeps its own size, yet
        // is still placed by the stride taken from the first item.
        if (std::isfinite(typical) && typical >= 0) {
            if (horizontal) {
                view.setWidth(typical);
            } else {
                view.setHeight(typical);
            }
        }
        if (justify && std::isfinite(crossRoom)) setCross(view, crossRoom);
        const double c = crossOf(view);
        widestCross = std::max(widestCross, c);
        double crossAt = crossLead;
        // With a room of 80, a leading padding of 10 and an item of 50, the middle is at 25 and
        // the end at 40.
        if (!justify && std::isfinite(crossRoom)) {
            const bool middle =
                horizontal ? layout.verticalAlign() == VerticalAlign::Middle : layout.horizontalAlign() == HorizontalAlign::Center;
            const bool end =
                horizontal ? layout.verticalAlign() == VerticalAlign::Bottom : layout.horizontalAlign() == HorizontalAlign::Right;
            if (middle) crossAt = crossLead + (crossRoom - c) / 2;
            if (end) crossAt = crossLead + crossRoom - c;
        }
        // Computed from the index alone, so items before it need no renderer: item 100 with a
        // stride of 60 and a padding of 5 lies at 6005.
        const double mainAt = lead + i * stride + shift;
        if (horizontal) {
            Layout::setItemLeft(view, mainAt);
            Layout::setItemTop(view, crossAt);
        } else {
            Layout::setItemTop(view, mainAt);
            Layout::setItemLeft(view, crossAt);
        }
    }
    // Without a cross size the widest renderer shown decides. The main size covers all items,
    // including those without a renderer.
    const double cross = std::isnan(viewCross) ? widestCross + crossLead + crossTrail : viewCross;
    const double main = std::isnan(viewMain) ? content : std::max(content, 0.0);
    saveMeasurements(horizontal ? main : cross, horizontal ? cross : main);
}

void ListDataViewPort::dispose() {
    if (isDisposed()) return;
    // Listeners go first, so nothing the dispose hooks do to the collection or layout comes back
    // here. The renderers go before the base class is disposed.
    collectionListeners_.clear();
    layoutChange_.disconnect();
    disposeRenderers();
    ScrollViewPort::dispose();
}

}  // namespace lumi::ui
