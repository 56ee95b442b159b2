/*
 * Reaches the listener's record through a weak reference, so a connection does not keep it alive
 * and disconnecting after it has gone does nothing.
 */
#include "platform/signal/Connection.h"

#include "platform/signal/ListenerList.h"

namespace lumi {

bool Connection::connected() const {
    auto r = record_.lock();
    return r && r->active();
}

void Connection::disconnect() {
    if (auto r = record_.lock()) {
        if (ListenerList* list = r->list()) list->remove(*r);
    }
}

// Compares ownership rather than locked pointers, so copies of one connection stay equal after the
// record has expired.
bool Connection::operator==(const Connection& other) const {
    return !record_.owner_before(other.record_) && !other.record_.owner_before(record_);
}

}  // namespace lumi
