#pragma once

#include <optional>

#include "core/record/ClassInfo.h"
#include "platform/value/Value.h"

namespace lumi {

// An action that gives the player a deadline to act by: the table's action command reads it.
class Deadliner {
public:
    virtual ~Deadliner() = default;
    // The moment by which the player must act; none when the action sets none.
    virtual std::optional<Date> getDeadline() const = 0;
    static const ClassInfo& classInfo();
};

}  // namespace lumi
