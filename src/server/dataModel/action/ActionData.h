#pragma once

#include <cstdint>
#include <string>

#include "core/record/Record.h"
#include "core/util/Prioritizable.h"
#include "platform/value/Value.h"

namespace lumi {

// The base of every game action: one thing that happened at a shared game (a player sat
// down, cards were dealt, a spin ended), replayed by the client in the server's order through
// the command bound to the action's name.
//
// The order is by timestamp, then by revision: compareTo is 1 when this action comes first,
// -1 when the other does, 0 when neither. The priority is the timestamp in milliseconds.
class ActionData : public Record, public Prioritizable {
    LUMI_RECORD(ActionData)

    // When the action happened on the server.
    Date timestamp;
    // The game revision and round the action belongs to.
    int32_t revision = 0;
    int32_t round = 0;
    // The number of the answer that brought the action, stamped when it is queued.
    int32_t requestNumber = 0;

    // The name its command is bound under. Each action class gives its own class name; this
    // base gives the short class name, " r", the revision and a space, which names no command,
    // so an action class that does not name itself runs the default command.
    virtual std::string action() const;
    // The action's parameters, for log lines.
    virtual std::string params() const { return {}; }
    // `action` followed by the parameters in lower case in brackets.
    std::string toString() const;

    // How long, in milliseconds, a table waits for the action's command before it gives up.
    virtual int32_t timeOut() const { return 8000; }

    double priority() const override { return timestamp.ms; }
    void setPriority(double priority) override { timestamp = Date{priority}; }
    double timestampAsNumber() const { return timestamp.ms; }
    int32_t compareTo(const Prioritizable& other) const override;
};

}  // namespace lumi
