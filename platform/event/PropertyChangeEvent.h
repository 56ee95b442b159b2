#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/value/Value.h"

namespace lumi {

// A property of an object changed: its name and the values before and after.
class PropertyChangeEvent : public Event {
public:
    static constexpr std::string_view PROPERTY_CHANGE = "propertyChange";

    PropertyChangeEvent(std::string property, Value oldValue, Value newValue)
        : Event(PROPERTY_CHANGE), property(std::move(property)), oldValue(std::move(oldValue)), newValue(std::move(newValue)) {}

    std::string property;
    Value oldValue;
    Value newValue;
};

}  // namespace lumi
