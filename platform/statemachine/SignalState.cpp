/*
 * Keeps the transitions in a vector searched from the front, which preserves definition order.
 * Adding one goes through the same lookup, by way of hasTrans, to refuse a repeated action;
 * destroy empties the table and the five signals.
 */
#include "platform/statemachine/SignalState.h"

#include <algorithm>

namespace lumi {

bool SignalState::defineTrans(std::string action, std::string target) {
    if (hasTrans(action)) return false;
    transitions_.push_back(Transition{std::move(action), std::move(target)});
    return true;
}

std::optional<std::string> SignalState::targetOf(std::string_view action) const {
    auto it = std::find_if(transitions_.begin(), transitions_.end(),
                           [&](const Transition& t) { return t.action == action; });
    if (it == transitions_.end()) return std::nullopt;
    return it->target;
}

void SignalState::destroy() {
    entered_.removeAll();
    enteringGuard_.removeAll();
    exitingGuard_.removeAll();
    tearDown_.removeAll();
    cancelled_.removeAll();
    transitions_.clear();
}

}  // namespace lumi
