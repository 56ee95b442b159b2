#pragma once

#include <memory>

#include "core/record/ValueCodec.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/layout/extensions/ICardHand.h"

namespace lumi {

// The card animations' settings carry their cards and hand as values. Anything else in their
// place (a number, a text, an object of another class) reads as none, which the animation
// reports.
template <typename T>
struct HostPointerCodec {
    static const ClassInfo* type() { return nullptr; }
    static Value toValue(const std::shared_ptr<T>& p) { return p ? Value(std::shared_ptr<HostObject>(p)) : Value::null(); }
    static std::shared_ptr<T> fromValue(const Value& v) { return v.asHost<T>(); }
};

template <>
struct ValueCodec<std::shared_ptr<BlackjackCard>> : HostPointerCodec<BlackjackCard> {};
template <>
struct ValueCodec<std::shared_ptr<ICardHand>> : HostPointerCodec<ICardHand> {};

}  // namespace lumi
