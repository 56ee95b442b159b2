#include "platform/event/Event.h"

#include <utility>

namespace lumi {

Event::Event(std::string_view type, bool bubbles, Value data)
    : type_(type), bubbles_(bubbles), data_(std::move(data)) {}

}  // namespace lumi
