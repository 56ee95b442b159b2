/*
 * Checks a list of values against the declared types before handing it to the typed signal, so a
 * list that does not fit reaches no listener.
 */
#include "platform/signal/DynamicSignal.h"

#include "platform/error/Error.h"

namespace lumi {

std::optional<std::string> DynamicSignal::mismatch(const std::vector<ValueType>& types, const ValueList& values) {
    // Only a shortfall fails here: with two declared types, three values pass and the third goes
    // unchecked. It also keeps values[i] below in range.
    if (values.size() < types.size()) {
        return "expected at least " + std::to_string(types.size()) + " values but got " +
               std::to_string(values.size());
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i].accepts(values[i])) {
            return "value " + std::to_string(i) + " should be " + types[i].name() + " but is " +
                   values[i].kindName();
        }
    }
    return std::nullopt;
}

void DynamicSignal::checkValues(const ValueList& values) const {
    if (auto why = mismatch(valueTypes_, values)) throw Error("Signal dispatch: " + *why, 0, "ArgumentError");
}

void DynamicSignal::dispatch(const ValueList& values) {
    checkValues(values);
    signal_.dispatch(values);
}

}  // namespace lumi
