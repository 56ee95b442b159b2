/*
 * Decides whether a symbol event applies to a given cell. matches checks the `when` expression
 * first and then the four filters, stopping at the first that fails. The name and index filters
 * share one scheme: entriesOf separates lists from scalars, a scalar or the sole entry of a list
 * gets the lenient scalar test, and longer lists are compared strictly.
 */
#include "slots/dataModel/scriptEngine/SESymbolHitEvent.h"

#include <cmath>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

constexpr std::string_view kWildcard = "*";

bool isWildcard(const Value& v) {
    const auto text = v.asString();
    return text && *text == kWildcard;
}

// The entries of a list value (a decoded array or a typed vector), or none for a scalar.
std::optional<std::vector<Value>> entriesOf(const Value& v) {
    if (const auto array = v.asArray()) return std::vector<Value>(array->dense.begin(), array->dense.end());
    if (const auto vector = v.asVector()) {
        std::vector<Value> out;
        for (std::size_t i = 0; i < vector->size(); ++i) out.push_back(vector->at(i));
        return out;
    }
    // No value here differs from an empty list: the caller then tests the filter itself, while an
    // empty list matches nothing.
    return std::nullopt;
}

bool scalarNameMatches(const Value& filter, const std::string& name) {
    // Checked before the conversion, so that an absent filter cannot match through whatever text
    // it would convert to.
    if (filter.isNullish()) return false;
    return isWildcard(filter) || Coercion::toText(filter) == name;
}

// The filter is brought to a whole number before the comparison, so both "2" and 2.7 match index
// 2.
bool scalarIndexMatches(const Value& filter, int32_t index) {
    if (isWildcard(filter)) return true;
    // Absent, or a text that is no number, reads as 0; a fraction is dropped.
    const double n = filter.isNullish() ? 0 : Coercion::toNumber(filter);
    return Coercion::toInt32(n) == index;
}

}  // namespace

const ClassInfo& SESymbolHitEvent::classInfo() {
    using E = SESymbolHitEvent;
    static const ClassInfo info = RecordClass<E>("dataModel.scriptEngine.SESymbolHitEvent")
                                      .extends<SEEvent>()
                                      .field("reelSet", &E::reelSet)
                                      .field("symbol", &E::symbol)
                                      .field("reel", &E::reel)
                                      .field("row", &E::row)
                                      .build();
    return info;
}

bool SESymbolHitEvent::matches(IEvaluator& evaluator, const std::string& currentReelSet, const std::string& name,
                               int32_t cellReel, int32_t cellRow) {
    return whenHolds(evaluator) && nameMatches(reelSet, currentReelSet) && nameMatches(symbol, name) &&
           indexMatches(reel, cellReel) && indexMatches(row, cellRow);
}

// The wildcard counts alone or as the sole entry. A list of "*" and "A" matches just those literal
// names, and a number in a longer list is passed over, though on its own it is compared through
// its text form.
bool SESymbolHitEvent::nameMatches(const Value& filter, const std::string& name) {
    const auto entries = entriesOf(filter);
    if (!entries) return scalarNameMatches(filter, name);
    if (entries->size() == 1 && scalarNameMatches(entries->front(), name)) return true;
    for (const Value& entry : *entries) {
        const auto text = entry.asString();
        if (text && *text == name) return true;
    }
    return false;
}

// A list holding just "2" matches index 2 through the scalar test, but a list of "2" and "3"
// matches nothing. Likewise 2.5 matches 2 as the sole entry, yet not beside another entry, where
// the numbers must be equal.
bool SESymbolHitEvent::indexMatches(const Value& filter, int32_t index) {
    const auto entries = entriesOf(filter);
    if (!entries) return scalarIndexMatches(filter, index);
    if (entries->size() == 1 && scalarIndexMatches(entries->front(), index)) return true;
    // Membership holds numbers only: a numeric text counts when it stands alone.
    for (const Value& entry : *entries) {
        const auto n = entry.asNumber();
        if (n && *n == static_cast<double>(index)) return true;
    }
    return false;
}

}  // namespace lumi
