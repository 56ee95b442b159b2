#pragma once

#include <utility>

#include "platform/event/Connection.h"

namespace lumi {

// Owns a connection and disconnects it when it goes out of scope, so a listener held by an
// object dies with that object.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}
    ~ScopedConnection() { connection_.disconnect(); }
    ScopedConnection(ScopedConnection&& o) noexcept : connection_(std::exchange(o.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            connection_.disconnect();
            connection_ = std::exchange(o.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void disconnect() { connection_.disconnect(); }
    bool connected() const { return connection_.connected(); }
    // Gives the connection up without disconnecting it.
    Connection release() { return std::exchange(connection_, {}); }

private:
    Connection connection_;
};

}  // namespace lumi
