#pragma once

#include "platform/event/Connection.h"

namespace lumi {

class ListenerList;

// One registration on a listener list: what a Connection points at. The list owns the
// record; a Connection only watches it, so a handle outliving its signal is harmless.
class ListenerRecord : public Connection::Body {
public:
    bool active() const { return list_ != nullptr; }
    bool once() const { return once_; }
    // Higher priorities are called first; equal ones in the order they were added.
    int priority() const { return priority_; }
    // The list it is registered on, or null once removed.
    ListenerList* list() const { return list_; }

    void disconnect() override;
    bool connected() const override { return active(); }

private:
    friend class ListenerList;
    ListenerList* list_ = nullptr;  // set while registered; cleared on removal and list death
    bool once_ = false;
    int priority_ = 0;
};

}  // namespace lumi
