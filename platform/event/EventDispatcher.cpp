#include "platform/event/EventDispatcher.h"

#include <algorithm>
#include <vector>

#include "platform/algorithm/ScratchVector.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {
namespace detail {

struct ListenerSlot;

// One type's listeners, in the order added.
struct TypeList {
    std::string type;
    std::vector<std::shared_ptr<ListenerSlot>> slots;
};

// The listeners of one dispatcher. It is shared with the dispatches in progress, so that a
// listener may release the dispatcher without pulling the table from under the loop.
struct ListenerTable {
    std::vector<TypeList> types;
    int dispatchDepth = 0;
    bool needsCompaction = false;
    bool clearPending = false;

    TypeList* find(std::string_view type) {
        for (auto& t : types)
            if (t.type == type) return &t;
        return nullptr;
    }
    void compact();
    void deactivateAll();
    void enterDispatch() { ++dispatchDepth; }
    void leaveDispatch() {
        if (--dispatchDepth > 0) return;
        if (clearPending) {
            clearPending = false;
            deactivateAll();
            types.clear();
            needsCompaction = false;
        }
        if (needsCompaction) compact();
    }
};

struct ListenerSlot : Connection::Body {
    EventDispatcher::Listener call;
    bool active = true;
    bool hasReceiver = false;
    std::weak_ptr<const void> receiver;
    std::string method;
    std::weak_ptr<ListenerTable> table;

    void disconnect() override {
        if (!active) return;
        active = false;
        auto t = table.lock();
        if (!t) return;
        t->needsCompaction = true;
        // A listener may be removing itself: its callable is only freed once no dispatch runs.
        if (t->dispatchDepth == 0) t->compact();
    }
    bool connected() const override { return active; }
    bool sameReceiver(const std::weak_ptr<const void>& r, const std::string& m) const {
        return hasReceiver && method == m && !receiver.owner_before(r) && !r.owner_before(receiver);
    }
};

void ListenerTable::compact() {
    needsCompaction = false;
    for (auto& t : types) {
        std::erase_if(t.slots, [](const auto& s) { return !s->active; });
    }
    std::erase_if(types, [](const TypeList& t) { return t.slots.empty(); });
}

void ListenerTable::deactivateAll() {
    for (auto& t : types)
        for (auto& s : t.slots) s->active = false;
}

}  // namespace detail

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    if (table_) table_->deactivateAll();
}

Connection EventDispatcher::addListener(std::string_view type, Listener listener, const ReceiverKey* key) {
    if (!listener) return {};
    if (!table_) table_ = std::make_shared<detail::ListenerTable>();
    if (table_->clearPending) {
        // Listeners added after a deferred clear would be dropped with the rest.
        return {};
    }
    detail::TypeList* list = table_->find(type);
    if (!list) {
        table_->types.push_back({std::string(type), {}});
        list = &table_->types.back();
    }
    if (key) {
        for (auto& s : list->slots) {
            if (!s->active) continue;
            if (s->hasReceiver && s->receiver.expired()) {
                // Dropped after the search; erasing now would upset the loop.
                s->active = false;
                table_->needsCompaction = true;
                continue;
            }
            if (s->sameReceiver(key->receiver, key->method)) return Connection(s);
        }
    }
    auto slot = std::make_shared<detail::ListenerSlot>();
    slot->call = std::move(listener);
    slot->table = table_;
    if (key) {
        slot->hasReceiver = true;
        slot->receiver = key->receiver;
        slot->method = key->method;
    }
    list->slots.push_back(slot);
    if (table_->needsCompaction && table_->dispatchDepth == 0) table_->compact();
    return Connection(slot);
}

bool EventDispatcher::removeListener(std::string_view type, const ReceiverKey& key) {
    if (!table_) return false;
    detail::TypeList* list = table_->find(type);
    if (!list) return false;
    for (auto& s : list->slots) {
        if (s->active && s->sameReceiver(key.receiver, key.method)) {
            auto keep = s;
            keep->disconnect();
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (!table_) return;
    detail::TypeList* list = table_->find(type);
    if (!list) return;
    std::vector<std::shared_ptr<detail::ListenerSlot>> slots = list->slots;
    for (auto& s : slots) s->disconnect();
}

void EventDispatcher::removeAllEventListeners() {
    if (!table_) return;
    if (table_->dispatchDepth > 0) {
        table_->clearPending = true;
        return;
    }
    table_->deactivateAll();
    table_->types.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (!table_ || table_->clearPending) return false;
    const detail::TypeList* list = table_->find(type);
    if (!list) return false;
    return std::any_of(list->slots.begin(), list->slots.end(), [](const auto& s) {
        return s->active && !(s->hasReceiver && s->receiver.expired());
    });
}

void EventDispatcher::invoke(EventDispatcher& on, Event& event) {
    std::shared_ptr<detail::ListenerTable> table = on.table_;
    if (!table) return;
    detail::TypeList* list = table->find(event.type());
    if (!list) return;
    event.currentTarget_ = &on;
    table->enterDispatch();
    // Listeners added from here on land beyond `count`; removed ones turn inactive and stay in
    // place until the outermost dispatch is over, so indices stay valid. Type lists, too, are
    // only appended to while a dispatch runs (a listener adding a type may move them, never
    // reorder them), so this type's list is found again by its position.
    const std::size_t at = static_cast<std::size_t>(list - table->types.data());
    const std::size_t count = list->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (at >= table->types.size()) break;
        list = &table->types[at];
        if (i >= list->slots.size()) break;
        std::shared_ptr<detail::ListenerSlot> slot = list->slots[i];
        if (!slot->active) continue;
        if (slot->hasReceiver && slot->receiver.expired()) {
            slot->disconnect();
            continue;
        }
        UncaughtErrors::runGuarded([&] { slot->call(event); });
        if (event.stopsImmediately_) break;
    }
    table->leaveDispatch();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    std::shared_ptr<EventDispatcher> keepAlive = weak_from_this().lock();
    event.target_ = this;
    event.stopsPropagation_ = false;
    event.stopsImmediately_ = false;
    if (!event.bubbles()) {
        invoke(*this, event);
    } else {
        // The path is fixed before the first listener runs; a dispatch started by a listener
        // borrows a path of its own.
        ScratchVector<std::shared_ptr<EventDispatcher>> path;
        for (auto p = bubbleParent(); p; p = p->bubbleParent()) path->push_back(p);
        invoke(*this, event);
        for (auto& p : *path) {
            if (event.stopsPropagation_) break;
            invoke(*p, event);
        }
    }
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

bool EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, Value data) {
    Event event(type, bubbles, std::move(data));
    return dispatchEvent(event);
}

}  // namespace lumi
