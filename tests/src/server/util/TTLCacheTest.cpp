/*
 * Exercises the cache on a hand-moved clock, so expiry can be checked to the millisecond without
 * waiting. Putting an entry starts a repeating sweep, getItem() renews an entry's age while
 * hasItem() does not, and a sweep drops entries that have gone unused for one time to live. The
 * last cases use WeakKey, where the key refers to an object without owning it.
 */
#include "server/util/TTLCache.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/value/Object.h"
#include "platform/value/Value.h"
#include "platform/value/WeakRef.h"
#include "server/util/WeakKey.h"
#include "src/server/util/FakeTimerSource.h"

using namespace lumi;
using lumi::test::FakeTimerSource;

TEST(TTLCache, sweep_interval_is_a_tenth_of_the_time_to_live_but_at_least_ten_seconds) {
    struct Row { double ttlSeconds; int64_t ttlMs; int64_t sweepMs; };
    // 300 s is 300000 ms and a tenth of that is 30000. For 60 s the tenth would be 6000, so it is
    // raised to 10000; 0.0015 s is 1.5 ms and is cut to 1.
    const Row rows[] = {{300, 300000, 30000}, {3600, 3600000, 360000}, {60, 60000, 10000}, {0.0015, 1, 10000}};
    for (const auto& row : rows) {
        FakeTimerSource timers;
        TTLCache<std::string, int> cache(row.ttlSeconds, timers);
        EXPECT_EQ(cache.ttlMs(), row.ttlMs);
        EXPECT_EQ(cache.sweepIntervalMs(), row.sweepMs);
        cache.putItem("k", 1);
        EXPECT_EQ(timers.periods(), std::vector<int64_t>{row.sweepMs});
    }
}

TEST(TTLCache, an_entry_in_use_never_expires_and_an_unused_one_goes_at_the_next_sweep) {
    FakeTimerSource timers;
    TTLCache<std::string, int> cache(300, timers);
    cache.putItem("used", 1);
    cache.putItem("idle", 2);
    for (int i = 0; i < 10; ++i) {
        // Steps of 100 s keep "used" well under its 300 s because each getItem() renews it; "idle"
        // was last touched at 0 and goes at the sweep at 300 s.
        timers.advance(100000);
        EXPECT_EQ(cache.getItem("used"), 1) << "after " << (i + 1) * 100 << " s";
    }
    EXPECT_FALSE(cache.hasItem("idle"));
    EXPECT_EQ(cache.count(), 1u);
}

TEST(TTLCache, expiry_takes_the_first_sweep_at_or_after_one_time_to_live) {
    FakeTimerSource timers;
    TTLCache<std::string, int> cache(300, timers);
    cache.putItem("k", 1);
    timers.advance(299999);
    EXPECT_TRUE(cache.hasItem("k"));  // hasItem does not refresh, and no sweep has seen it old yet
    timers.advance(1);                // the sweep at 300 s
    EXPECT_FALSE(cache.hasItem("k"));
}

TEST(TTLCache, an_entry_holding_nothing_still_counts_and_a_missing_key_gives_nothing) {
    FakeTimerSource timers;
    TTLCache<std::string, Value> cache(300, timers);
    cache.putItem("empty", Value::null());
    EXPECT_TRUE(cache.hasItem("empty"));
    // Stops the test here if nothing came back, as the next line dereferences the result.
    ASSERT_TRUE(cache.getItem("empty"));
    EXPECT_TRUE(cache.getItem("empty")->isNull());
    EXPECT_FALSE(cache.getItem("missing"));
}

TEST(TTLCache, the_sweep_timer_runs_only_while_there_are_entries) {
    FakeTimerSource timers;
    TTLCache<std::string, int> cache(60, timers);
    EXPECT_EQ(timers.activeTimers(), 0u);
    cache.putItem("a", 1);
    cache.putItem("b", 2);
    EXPECT_EQ(timers.activeTimers(), 1u);
    cache.removeItem("a");
    EXPECT_TRUE(cache.isSweeping());
    cache.removeItem("b");
    EXPECT_EQ(timers.activeTimers(), 0u);
    cache.putItem("c", 3);
    // Sweeps come each 10 s; the one at 60 s removes "c" and stops the timer, so nothing is left
    // to fire at 70 s.
    timers.advance(70000);  // swept empty
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(timers.activeTimers(), 0u);
    cache.putItem("d", 4);
    cache.clear();
    EXPECT_EQ(timers.activeTimers(), 0u);
    {
        // Destroyed with an entry still inside: its destructor must stop the timer, or the source
        // would keep a callback into a dead cache.
        TTLCache<std::string, int> shortLived(60, timers);
        shortLived.putItem("e", 5);
    }
    EXPECT_EQ(timers.activeTimers(), 0u);
}

TEST(TTLCache, object_keys_expire_too_and_never_keep_their_object_alive) {
    FakeTimerSource timers;
    TTLCache<WeakKey, int, WeakKey::Hash> cache(300, timers);
    auto kept = Object::make();
    WeakRef<Object> watched;
    {
        auto answer = Object::make();
        watched = answer;
        cache.putItem(WeakKey(answer), 1);
        cache.putItem(WeakKey(kept), 2);
        EXPECT_EQ(cache.getItem(WeakKey(answer)), 1);
    }
    // The local pointer was the last owner, so the cache's key cannot be holding a reference.
    EXPECT_TRUE(watched.expired());
    timers.advance(300000);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_FALSE(cache.getItem(WeakKey(kept)));
}

TEST(TTLCache, a_freed_object_is_never_taken_for_a_new_one_at_its_address) {
    FakeTimerSource timers;
    TTLCache<WeakKey, int, WeakKey::Hash> cache(300, timers);
    auto first = std::make_shared<int>(1);
    int* address = first.get();
    cache.putItem(WeakKey(first), 1);
    first.reset();
    // Another allocation that shows the same address, as a new object placed there would.
    auto owner = std::make_shared<int>(2);
    // The aliasing constructor shares ownership with owner but shows the old address, which is
    // only compared here and not read through.
    std::shared_ptr<int> sameAddress(owner, address);
    EXPECT_EQ(WeakKey(sameAddress).address(), address);
    EXPECT_FALSE(cache.hasItem(WeakKey(sameAddress)));
    // The dead object's entry still counts, because a lookup that misses does not remove it.
    EXPECT_EQ(cache.count(), 1u);
}
