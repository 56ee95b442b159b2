#pragma once

#include <memory>

#include "platform/signal/ListenerRecord.h"

namespace lumi {

// The handle of one listener registration, returned by add and addOnce. It identifies the
// registration for remove and hasListener and can end it itself. It does not own anything: a
// handle whose signal is gone, or whose listener was removed, reads as disconnected.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<ListenerRecord> record) : record_(std::move(record)) {}

    bool connected() const;
    void disconnect();

    // Whether both handles name the same registration.
    bool operator==(const Connection& other) const;

    std::shared_ptr<ListenerRecord> record() const { return record_.lock(); }

private:
    std::weak_ptr<ListenerRecord> record_;
};

}  // namespace lumi
