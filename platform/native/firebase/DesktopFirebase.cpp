/*
 * Turns URLs from the shell's invoke event into dynamic-link events. Each URL first joins
 * waiting_, and flush() empties that queue only when a scheme is set and a listener exists. For
 * that reason flush() runs after each step that can complete the conditions: a new URL, an
 * accepted scheme, or an added listener.
 */
#include "platform/native/firebase/DesktopFirebase.h"

#include "platform/event/EventDispatcher.h"
#include "platform/native/firebase/UrlScheme.h"

namespace lumi {

DesktopFirebase::DesktopFirebase(NativeWiring wiring, EventDispatcher* shell)
    : channel_("firebase", std::move(wiring)), events_(channel_, {DYNAMIC_LINK_RECEIVED}) {
    if (!shell) return;
    const std::weak_ptr<void> life = channel_.lifeToken();
    invoke_ = shell->addEventListener(Event::INVOKE, [this, life](Event& e) {
        // The handler uses this object, so it does nothing once the channel's life token has
        // expired.
        if (life.expired()) return;
        if (const auto url = e.data().asString()) invoked(std::string(*url));
    });
}

std::string DesktopFirebase::initialiseFirebase() {
    if (!channel_.live("initialiseFirebase")) return {};
    return std::string(INITIALISED);
}

void DesktopFirebase::setDynamicLinkUrlScheme(const std::string& scheme) {
    if (!channel_.live("setDynamicLinkUrlScheme")) return;
    // The added colon lets the URL parser judge a bare scheme: "game" is tested as "game:".
    if (!urlScheme(scheme + ":")) {
        channel_.report("setDynamicLinkUrlScheme was given a text that is not a URL scheme; no links are received");
        // An earlier valid scheme is dropped too, so new URLs wait until a good one is set.
        scheme_.clear();
        return;
    }
    scheme_ = scheme;
    flush();
}

Connection DesktopFirebase::on(std::string_view event, Listener listener) {
    if (!channel_.live("on")) return {};
    Connection c = events_.on(event, std::move(listener));
    flush();
    return c;
}

void DesktopFirebase::invoked(const std::string& url) {
    waiting_.push_back(url);
    // With eight URLs waiting, a ninth pushes out the oldest.
    if (waiting_.size() > MAX_WAITING) waiting_.pop_front();
    flush();
}

void DesktopFirebase::flush() {
    if (scheme_.empty() || events_.listenerCount(DYNAMIC_LINK_RECEIVED) == 0) return;
    while (!waiting_.empty()) {
        std::string url = std::move(waiting_.front());
        waiting_.pop_front();
        const auto scheme = urlScheme(url);
        // The URL has already left the queue, so a mismatch discards it even if its scheme is
        // configured later.
        if (!scheme || *scheme != scheme_) continue;
        channel_.post(1, [this, url = std::move(url)] { events_.emit(DYNAMIC_LINK_RECEIVED, url); });
    }
}

void DesktopFirebase::dispose() {
    channel_.dispose();
    events_.clear();
    invoke_.disconnect();
    waiting_.clear();
}

}  // namespace lumi
