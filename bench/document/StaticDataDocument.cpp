/*
 * Generates a large document of made-up game records from a seed. A single random engine feeds
 * everything: small helpers turn its numbers into ranges, decimals, chances and words, four
 * builders draw the fields of one kind of record each, and the function at the end picks a kind
 * per entry and stores the record under a name made from its class and id. Since all draws come
 * from one sequence, adding, removing or reordering a single draw changes everything generated
 * after it, and with it the sizes the benchmarks measure.
 */
#include "bench/document/StaticDataDocument.h"

#include <array>
#include <random>
#include <string>

#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::bench {
namespace {

// std::mt19937's output is fixed by the standard, unlike the standard distributions, so the
// helpers below draw from it directly.
class Draw {
public:
    explicit Draw(uint32_t seed) : engine_(seed) {}

    // Gives 0 to n - 1; n must not be 0. The remainder favours low values very slightly, which
    // doesn't matter for test data.
    uint32_t below(uint32_t n) { return engine_() % n; }
    // Both ends are included: between(1, 3) takes a remainder of 0 to 2 and adds 1. Two 32-bit
    // outputs are joined because some ranges here are wider than 32 bits. low must not exceed
    // high.
    int64_t between(int64_t low, int64_t high) {
        const uint64_t wide = (static_cast<uint64_t>(engine_()) << 32) | engine_();
        return low + static_cast<int64_t>(wide % static_cast<uint64_t>(high - low + 1));
    }
    // A double with a few decimals, as prices, multipliers and rates are.
    double decimal(double scale, int decimals) {
        // Indexed by the number of decimals, so that may be 0 to 4 at most. decimal(5, 2) draws
        // below 500 and divides by 100, giving 0 to 4.99; the scale itself is never reached.
        static constexpr double powers[] = {1, 10, 100, 1000, 10000};
        return static_cast<double>(below(static_cast<uint32_t>(scale * powers[decimals]))) / powers[decimals];
    }
    // below(100) gives 0 to 99, so chance(90) holds for 90 of the 100 values.
    bool chance(uint32_t percent) { return below(100) < percent; }

    std::string word() {
        static constexpr std::array<const char*, 16> words = {
            "Gold", "Lucky", "Reel", "Wild", "Diamond", "Cherry", "Jackpot", "Royal",
            "Spin", "Star", "Fortune", "Seven", "Bonus", "Mega", "Vegas", "Nugget"};
        return words[below(words.size())];
    }
    std::string title() { return word() + " " + word() + " " + std::to_string(below(100)); }

private:
    std::mt19937 engine_;
};

// Reserves room for all elements first, then draws each from low to high, both included.
Value intList(Draw& d, std::size_t count, int64_t low, int64_t high) {
    auto list = Array::make();
    list->dense.reserve(count);
    for (std::size_t i = 0; i < count; ++i) list->push(d.between(low, high));
    return Value(list);
}

// The type goes in twice, as the object's class name and as its "_type" member.
// makeStaticDataDocument later reads the class name to name the entry.
Ref<Object> record(const char* type, int64_t id) {
    auto o = Object::make(type);
    o->append("_type", type);
    o->append("id", id);
    return o;
}

Ref<Object> slotMachine(Draw& d, int64_t id) {
    auto o = record("com.x.SlotMachineSpec", id);
    o->append("name", d.title());
    o->append("minBet", d.decimal(5, 2));
    o->append("maxBet", static_cast<double>(d.between(100, 50'000)));
    // Stays between 0.9 and just under 0.98.
    o->append("rtp", 0.9 + d.decimal(0.08, 4));
    auto reels = Array::make();
    // Five reels of eight symbols from 0 to 14; the paylines below are three lists of five values
    // from 0 to 2. These give the document arrays within arrays.
    for (int r = 0; r < 5; ++r) reels->push(intList(d, 8, 0, 14));
    o->append("reels", Value(reels));
    auto lines = Array::make();
    for (int l = 0; l < 3; ++l) lines->push(intList(d, 5, 0, 2));
    o->append("paylines", Value(lines));
    o->append("unlockLevel", d.between(1, 300));
    o->append("enabled", d.chance(90));
    return o;
}

Ref<Object> reward(Draw& d, int64_t id) {
    auto o = record("com.x.RewardSpec", id);
    o->append("label", d.word() + " Bonus");
    o->append("chips", d.between(1'000, 9'000'000'000LL));  // beyond 2^31, as chip amounts are
    o->append("multiplier", d.decimal(10, 2));
    auto grants = Array::make();
    // One to three grants, so this array is never empty. The count is drawn once, before the loop;
    // drawing it in the condition would use up a number on each pass.
    const auto count = 1 + d.below(3);
    for (uint32_t g = 0; g < count; ++g) {
        auto grant = Object::make();
        grant->append("kind", d.chance(70) ? "chips" : "xp");
        grant->append("amount", d.between(10, 5'000'000));
        grants->push(Value(grant));
    }
    o->append("grants", Value(grants));
    o->append("expiresMs", d.between(1'700'000'000'000LL, 1'800'000'000'000LL));
    return o;
}

Ref<Object> level(Draw& d, int64_t id) {
    auto o = record("com.x.LevelSpec", id);
    o->append("level", d.between(1, 500));
    o->append("xp", d.between(100, 40'000'000'000LL));
    o->append("bonusPercent", d.decimal(50, 1));
    auto perks = Array::make();
    // Zero to three perks, so some records carry an empty array.
    const auto count = d.below(4);
    for (uint32_t p = 0; p < count; ++p) perks->push(d.word());
    o->append("perks", Value(perks));
    return o;
}

Ref<Object> promotion(Draw& d, int64_t id) {
    auto o = record("com.x.PromotionSpec", id);
    o->append("title", d.title());
    o->append("price", d.decimal(100, 2));
    o->append("discount", d.decimal(1, 2));
    o->append("packages", intList(d, 4, 1, 99'999));
    // A nested object without a class name, unlike the record that holds it.
    auto art = Object::make();
    art->append("background", "promo_" + std::to_string(d.below(40)) + ".png");
    art->append("scale", d.decimal(2, 3));
    o->append("art", Value(art));
    o->append("featured", d.chance(20));
    return o;
}

}  // namespace

Value makeStaticDataDocument(std::size_t objectCount, uint32_t seed) {
    Draw d(seed);
    auto document = Object::make();
    document->members().reserve(objectCount);
    int64_t id = 100'000;
    for (std::size_t i = 0; i < objectCount; ++i) {
        // Each id is 1 to 20 above the last, so ids rise with gaps and no two entries get the same
        // name.
        id += 1 + d.below(20);
        Ref<Object> o;
        switch (d.below(4)) {
            case 0: o = slotMachine(d, id); break;
            case 1: o = reward(d, id); break;
            case 2: o = level(d, id); break;
            default: o = promotion(d, id); break;
        }
        // Keeps what follows the last dot: "com.x.LevelSpec" with id 100007 becomes
        // "LevelSpec_100007". Without a dot, rfind returns npos, and npos + 1 wraps to 0, which
        // would keep the whole name.
        const std::string type = o->className.str();
        document->append(type.substr(type.rfind('.') + 1) + "_" + std::to_string(id), Value(o));
    }
    return Value(document);
}

}  // namespace lumi::bench
