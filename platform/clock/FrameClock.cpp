/*
 * Advances objects in the order they were added, and lets them add or remove objects, themselves
 * included, while an advance is running. Impl keeps the order in entries and finds an object's
 * slot by its address in index. During an advance a removal only empties the slot, and compact()
 * closes the gaps when the outermost advance ends; otherwise it does so at once. Objects that
 * dispatch events can also leave by sending REMOVE_FROM_CLOCK.
 */
#include "platform/clock/FrameClock.h"

#include <unordered_map>
#include <vector>

#include "platform/clock/DelayedCall.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/EventDispatcher.h"

namespace lumi {

struct FrameClock::Impl : std::enable_shared_from_this<Impl> {
    struct Entry {
        std::shared_ptr<Animatable> object;  // none once removed (until compacted)
        Connection removal;
    };
    std::vector<Entry> entries;
    std::unordered_map<const Animatable*, std::size_t> index;
    // Advances in progress, counting nested ones; while it is above 0, entries keep their slots.
    int depth = 0;
    bool needsCompaction = false;
    double elapsed = 0;

    void add(std::shared_ptr<Animatable> object) {
        if (!object || index.count(object.get())) return;
        Entry e;
        if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object.get())) {
            // Weak, so that a listener living on in its object does not keep the clock's state
            // alive.
            std::weak_ptr<Impl> weak = weak_from_this();
            const Animatable* key = object.get();
            e.removal = dispatcher->addEventListener(Event::REMOVE_FROM_CLOCK, [weak, key](Event&) {
                if (auto self = weak.lock()) self->remove(key);
            });
        }
        e.object = std::move(object);
        index.emplace(e.object.get(), entries.size());
        entries.push_back(std::move(e));
    }

    bool remove(const Animatable* object) {
        auto it = index.find(object);
        if (it == index.end()) return false;
        Entry& e = entries[it->second];
        index.erase(it);
        e.removal.disconnect();
        // Released after the loop, in case the object is removing itself from its advance.
        needsCompaction = true;
        if (depth == 0) {
            compact(&e);
        } else {
            // Moving the pointer out empties the slot, which advance() then skips.
            graveyard.push_back(std::move(e.object));
        }
        return true;
    }

    std::vector<std::shared_ptr<Animatable>> graveyard;

    void compact(Entry* justRemoved = nullptr) {
        if (justRemoved) justRemoved->object.reset();
        needsCompaction = false;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].object) continue;
            if (out != i) entries[out] = std::move(entries[i]);
            // Slots holding A, nothing and C become A and C, and C's index goes from 2 to 1.
            index[entries[out].object.get()] = out;
            ++out;
        }
        entries.resize(out);
        graveyard.clear();
    }

    // In the middle of an advance this also stops the objects not yet reached, as their slots are
    // now empty. Elapsed time is kept.
    void purge() {
        for (auto& e : entries) {
            e.removal.disconnect();
            if (e.object) graveyard.push_back(std::move(e.object));
        }
        index.clear();
        needsCompaction = true;
        if (depth == 0) compact();
    }

    void advance(double seconds) {
        elapsed += seconds;
        // Keeps this state alive if an object destroys the FrameClock during its own advance.
        auto keep = shared_from_this();
        ++depth;
        // Objects added during the loop lie beyond this count and wait for the next advance.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            // Points at the object itself, not into entries, which an add during the call may
            // reallocate.
            Animatable* object = entries[i].object.get();
            if (!object) continue;
            UncaughtErrors::runGuarded([&] { object->advanceTime(seconds); });
        }
        // Compacting in a nested advance would shift slots under the outer loop's index.
        if (--depth == 0 && needsCompaction) compact();
    }
};

FrameClock::FrameClock() : impl_(std::make_shared<Impl>()) {}

FrameClock::~FrameClock() {
    // The objects may outlive the clock, so its listeners are taken off them here.
    for (auto& e : impl_->entries) e.removal.disconnect();
}

void FrameClock::add(std::shared_ptr<Animatable> object) { impl_->add(std::move(object)); }
bool FrameClock::remove(const Animatable* object) { return impl_->remove(object); }
bool FrameClock::contains(const Animatable* object) const { return impl_->index.count(object) > 0; }
void FrameClock::purge() { impl_->purge(); }
std::size_t FrameClock::size() const { return impl_->index.size(); }
void FrameClock::advanceTime(double seconds) { impl_->advance(seconds); }
double FrameClock::elapsedTime() const { return impl_->elapsed; }

std::shared_ptr<DelayedCall> FrameClock::delayCall(std::function<void()> call, double delay) {
    if (!call) return nullptr;
    auto c = std::make_shared<DelayedCall>(std::move(call), delay);
    add(c);
    return c;
}

}  // namespace lumi
