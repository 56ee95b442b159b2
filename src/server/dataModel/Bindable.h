#pragma once

#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/record/ValueCodec.h"
#include "platform/event/EventDispatcher.h"
#include "platform/event/PropertyChangeEvent.h"

namespace lumi {

// The base of a record whose fields announce their changes: a notifying setter given a value
// that is not the one it holds stores it and, when anybody listens, sends a
// PropertyChangeEvent with the field's name, the old value and the new one. The same value
// sends nothing (a number that is NaN before and after counts as the same).
class Bindable : public EventDispatcher {
protected:
    template <typename T, typename V>
    bool change(T& field, V&& value, std::string_view property) {
        T next(std::forward<V>(value));
        if (same(field, next)) return false;
        if (!hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
            field = std::move(next);
            return true;
        }
        Value before = ValueCodec<T>::toValue(field);
        field = std::move(next);
        PropertyChangeEvent event(std::string(property), std::move(before), ValueCodec<T>::toValue(field));
        dispatchEvent(event);
        return true;
    }

private:
    template <typename T>
    static bool same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
};

}  // namespace lumi
