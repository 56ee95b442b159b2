/*
 * Compares a change announcement with one property name by value, first as a whole, then item by
 * item when it is a list.
 */
#include "core/signals/PropertyChangedSignal.h"

#include "platform/value/Array.h"

namespace lumi {
namespace {

// Property names are texts; numbers and flags compare by value too.
bool same(const Value& a, const Value& b) {
    if (a.isString() && b.isString()) return *a.asString() == *b.asString();
    if (a.isNumber() && b.isNumber()) return *a.asNumber() == *b.asNumber();
    if (a.isBoolean() && b.isBoolean()) return *a.asBool() == *b.asBool();
    // Null and undefined match only their own kind; mixed kinds, such as the text "1" and the
    // number 1, are unequal.
    return a.isNullish() && b.isNullish() && a.kind() == b.kind();
}

}  // namespace

bool PropertyChangedSignal::contains(const Value& property, const Value& param) {
    if (same(param, property)) return true;
    auto list = param.asArray();
    if (!list) return false;
    for (const Value& item : list->dense) {
        if (same(item, property)) return true;
    }
    return false;
}

}  // namespace lumi
