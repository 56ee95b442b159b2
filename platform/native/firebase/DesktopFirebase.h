#pragma once

#include <deque>
#include <string>

#include "platform/event/ScopedConnection.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"
#include "platform/native/firebase/IFirebase.h"

namespace lumi {

class EventDispatcher;

// Firebase on a desktop: it initialises with nothing to reach. Dynamic links come from the
// shell's "invoke" event (an opened URL, such as `lumivane --open URL`): a URL whose parsed
// scheme equals the configured scheme exactly is received as "dynamiclink:received" on the
// next pump; any other URL is left to whoever else listens to "invoke". A URL opened before
// the scheme is set, or before anyone listens, waits (the last few only) and is received
// once both are there, as a phone hands a link that opened the application to the game when
// it asks.
class DesktopFirebase : public IFirebase {
public:
    static constexpr std::string_view INITIALISED = "initialised with no project to reach";
    // URLs kept while nothing can receive them; the oldest goes first.
    static constexpr std::size_t MAX_WAITING = 8;

    DesktopFirebase(NativeWiring wiring, EventDispatcher* shell);

    bool firebaseIsSupported() const override { return true; }
    std::string initialiseFirebase() override;
    void setDynamicLinkUrlScheme(const std::string& scheme) override;
    Connection on(std::string_view event, Listener listener) override;
    void dispose() override;

private:
    void invoked(const std::string& url);
    void flush();

    NativeChannel channel_;
    NativeEvents events_;
    ScopedConnection invoke_;
    std::string scheme_;
    std::deque<std::string> waiting_;
};

}  // namespace lumi
