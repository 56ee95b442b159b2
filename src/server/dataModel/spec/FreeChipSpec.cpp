/*
 * Registers the hourly free-chip spec's fields for the record mapper and looks up a level's
 * smallest listed bet. The table stays raw, so getMinBet accepts both an object with text keys and
 * a dictionary, passing each entry through one lambda that keeps the best match so far.
 */
#include "server/dataModel/spec/FreeChipSpec.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// The whole text must be a number: "10" gives 10, while "10a" and an empty key give none.
// from_chars also reads "inf" and "nan", hence the finite check.
std::optional<double> levelKey(const Value& key) {
    if (const auto number = key.asNumber()) return std::isfinite(*number) ? std::optional(*number) : std::nullopt;
    const auto text = key.asString();
    if (!text || text->empty()) return std::nullopt;
    double parsed = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, parsed);
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

double firstOf(const Value& list) {
    const auto array = list.asArray();
    if (!array || array->dense.empty()) return 0;
    return Coercion::toNumber(array->dense.front());
}

}  // namespace

const ClassInfo& FreeChipSpec::classInfo() {
    static const ClassInfo info = RecordClass<FreeChipSpec>("dataModel.spec.FreeChipSpec")
                                      .extends<BaseSpec>()
                                      .field("chipDripMinutes", &FreeChipSpec::chipDripMinutes)
                                      .field("validLineBetsByLevel", &FreeChipSpec::validLineBetsByLevel)
                                      .field("hourlyBonusScalar", &FreeChipSpec::hourlyBonusScalar)
                                      .build();
    return info;
}

double FreeChipSpec::getMinBet(int32_t level) const {
    std::optional<double> best;
    Value bets;
    auto consider = [&](const Value& key, const Value& value) {
        const auto at = levelKey(key);
        // Entry order doesn't matter. With keys 1, 5 and 10 and level 7, 10 is passed over and 5
        // wins; at level 0 nothing qualifies and the result is 0.
        if (!at || *at > level || (best && *at <= *best)) return;
        best = at;
        bets = value;
    };
    if (const auto object = validLineBetsByLevel.asObject()) {
        for (const auto& member : object->members()) consider(Value(member.first.str()), member.second);
    } else if (const auto dictionary = validLineBetsByLevel.asDictionary()) {
        for (const auto& entry : dictionary->entries()) consider(entry.first, entry.second);
    }
    return best ? firstOf(bets) : 0;
}

}  // namespace lumi
