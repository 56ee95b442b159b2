/*
 * Lets a test raise links by hand: raiseLink() queues one through the channel, and delivery emits
 * it to the listeners if initialiseFirebase() has run by then.
 */
#include "platform/native/firebase/FakeFirebase.h"

namespace lumi {

void FakeFirebase::raiseLink(std::string link, int frames) {
    if (!channel_.live("raiseLink")) return;
    channel_.post(frames, [this, link = std::move(link)] {
        // Tested at delivery, so a link raised with frames = 3 still arrives if initialisation
        // happens two frames later.
        if (!initialised_) {
            channel_.report("\"" + std::string(DYNAMIC_LINK_RECEIVED) + "\" raised before initialiseFirebase; dropped");
            return;
        }
        events_.emit(DYNAMIC_LINK_RECEIVED, link);
    });
}

std::string FakeFirebase::initialiseFirebase() {
    if (!channel_.live("initialiseFirebase")) return {};
    calls_.add("initialiseFirebase");
    // Set whatever outcome text the test chose, so even a text describing a failure lets links
    // through.
    initialised_ = true;
    return outcome_;
}

void FakeFirebase::setDynamicLinkUrlScheme(const std::string& scheme) {
    if (channel_.live("setDynamicLinkUrlScheme")) calls_.add("setDynamicLinkUrlScheme", {scheme});
}

Connection FakeFirebase::on(std::string_view event, Listener listener) {
    if (!channel_.live("on")) return {};
    return events_.on(event, std::move(listener));
}

void FakeFirebase::dispose() {
    channel_.dispose();
    events_.clear();
}

}  // namespace lumi
