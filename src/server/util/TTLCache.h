#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "server/util/ITimerSource.h"

namespace lumi {

// A map whose entries leave when they have not been used for a time to live (sliding expiry).
//
// Each read with getItem refreshes its entry; a sweep, every tenth of the time to live but at
// most once every 10 s, removes every entry whose last use lies at least one time to live
// back. The sweep timer runs only while the cache holds entries, so an idle cache costs
// nothing. Sweeps come from the timer source on the frame loop, never during a lookup.
//
// Keys compare with Equal; for objects compared by identity that may be freed while cached,
// use WeakKey, so that a later object at the same address is never taken for the old one and
// the cache never keeps its keys alive. The timer source must outlive the cache.
template <typename Key, typename Item, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class TTLCache {
public:
    TTLCache(double ttlSeconds, ITimerSource& timers)
        : ttlMs_(ttlSeconds > 0 && std::isfinite(ttlSeconds) ? static_cast<int64_t>(std::min(ttlSeconds, 9.0e12) * 1000) : 0),
          sweepIntervalMs_(std::max<int64_t>(kMinSweepIntervalMs, ttlMs_ / 10)),
          timers_(timers) {}
    ~TTLCache() { stopSweeping(); }
    TTLCache(const TTLCache&) = delete;
    TTLCache& operator=(const TTLCache&) = delete;

    // Stores the item (an entry for the key takes the new item) as used now.
    void putItem(const Key& key, Item item) {
        const int64_t now = timers_.nowMs();
        auto [it, added] = entries_.try_emplace(key, Entry{std::move(item), now});
        if (!added) it->second = Entry{std::move(item), now};
        startSweeping();
    }
    // Whether the key has an entry, also when its item is empty; leaves its time alone.
    bool hasItem(const Key& key) const { return entries_.count(key) != 0; }
    // The key's item, its entry now counting as used; nothing when the key has no entry.
    std::optional<Item> getItem(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        it->second.ts = timers_.nowMs();
        return it->second.object;
    }
    void removeItem(const Key& key) {
        entries_.erase(key);
        if (entries_.empty()) stopSweeping();
    }
    void clear() {
        entries_.clear();
        stopSweeping();
    }

    std::size_t count() const { return entries_.size(); }
    int64_t ttlMs() const { return ttlMs_; }
    int64_t sweepIntervalMs() const { return sweepIntervalMs_; }
    bool isSweeping() const { return timer_.has_value(); }

    static constexpr int64_t kMinSweepIntervalMs = 10000;

private:
    struct Entry {
        Item object;
        int64_t ts;
    };

    void startSweeping() {
        if (!timer_) timer_ = timers_.startRepeating(sweepIntervalMs_, [this] { sweep(); });
    }
    void stopSweeping() {
        if (timer_) timers_.stopTimer(*timer_);
        timer_.reset();
    }
    void sweep() {
        const int64_t now = timers_.nowMs();
        std::erase_if(entries_, [&](const auto& entry) { return now - entry.second.ts >= ttlMs_; });
        if (entries_.empty()) stopSweeping();
    }

    const int64_t ttlMs_;
    const int64_t sweepIntervalMs_;
    ITimerSource& timers_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::optional<ITimerSource::TimerId> timer_;
};

}  // namespace lumi
