#pragma once

#include <memory>
#include <utility>

namespace lumi {

// The handle returned when a listener, a frame step or any other callback is connected: the
// only way to name that callback again. A connection does not keep its callback alive; once
// the emitter or the callback is gone it simply reports "not connected".
class Connection {
public:
    // What a connection points at; each emitter has its own kind.
    class Body {
    public:
        virtual ~Body() = default;
        virtual void disconnect() = 0;
        virtual bool connected() const = 0;
    };

    Connection() = default;
    explicit Connection(std::weak_ptr<Body> body) : body_(std::move(body)) {}

    // Removes the callback. Safe to call any number of times and after the emitter died.
    void disconnect() {
        if (auto b = body_.lock()) b->disconnect();
        body_.reset();
    }
    bool connected() const {
        auto b = body_.lock();
        return b && b->connected();
    }
    bool operator==(const Connection& o) const {
        return !body_.owner_before(o.body_) && !o.body_.owner_before(body_);
    }

private:
    std::weak_ptr<Body> body_;
};

}  // namespace lumi
