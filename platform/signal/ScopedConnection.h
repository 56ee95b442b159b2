#pragma once

#include <utility>

#include "platform/signal/Connection.h"

namespace lumi {

// Owns a registration: disconnects it when destroyed or reassigned. A screen or mediator
// keeps its subscriptions in these so that they end with it.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: adopting is the point
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ~ScopedConnection() { connection_.disconnect(); }

    bool connected() const { return connection_.connected(); }
    void disconnect() { connection_.disconnect(); }
    // Gives up ownership without disconnecting.
    Connection release() { return std::exchange(connection_, {}); }
    const Connection& get() const { return connection_; }

private:
    Connection connection_;
};

}  // namespace lumi
