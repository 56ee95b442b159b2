/*
 * Plays back push events that a test scripts or raises itself. A scripted call is logged, its
 * answer is taken from the script and its events are queued on the channel for their number of
 * frames; deliver then changes the state and calls the listeners. setup has to have run by the
 * time an event is delivered, not when it is queued.
 */
#include "platform/native/push/FakePushNotifications.h"

#include "platform/native/common/NativeJson.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

void FakePushNotifications::script(std::string_view call, std::vector<Event> events) {
    script_.push(std::string(call), std::move(events));
}

void FakePushNotifications::raiseLater(Event event) {
    if (!channel_.live("raiseLater")) return;
    const int frames = event.frames;
    channel_.post(frames, [this, event = std::move(event)] { deliver(event); });
}

void FakePushNotifications::deliver(const Event& event) {
    if (!events_.knows(event.name)) {
        channel_.report("no event named \"" + event.name + "\" to raise");
        return;
    }
    if (!setUp_) {
        channel_.report("\"" + event.name + "\" raised before setup; dropped");
        return;
    }
    // State changes come before the emit, so a listener that asks for the permission, status or
    // token sees the new values. An unset field leaves the old one.
    if (event.permissionGranted) permissionGranted_ = *event.permissionGranted;
    if (event.authorisationStatus) status_ = *event.authorisationStatus;
    if (event.deviceToken) token_ = *event.deviceToken;
    if (PushEvents::carriesPayload(event.name)) NativeJson::checkEventText(channel_, event.name, event.data);
    events_.emit(event.name, event.data);
}

void FakePushNotifications::answer(std::string_view call) {
    if (!channel_.live(call)) return;
    calls_.add(std::string(call));
    // The call is logged by now, so an unscripted one still shows in calls(), though it brings no
    // event.
    auto entry = script_.take(call);
    if (!entry) {
        channel_.report("unscripted call " + std::string(call));
        return;
    }
    for (Event& e : entry->answer) raiseLater(std::move(e));
}

Connection FakePushNotifications::on(std::string_view event, Listener listener) {
    if (!channel_.live("on")) return {};
    return events_.on(event, std::move(listener));
}

void FakePushNotifications::setup(const PushSetup& setup) {
    if (!channel_.live("setup")) return;
    auto channels = Array::make();
    for (const PushChannelDescription& c : setup.channels) {
        auto o = Object::make();
        o->set("id", c.id);
        o->set("name", c.name);
        channels->push(o);
    }
    // The channels go in as one JSON text, so the entry has three arguments however many channels
    // there are.
    calls_.add("setup", {setup.type, setup.showWhileActive ? "true" : "false", NativeJson::text(channels)});
    setUp_ = true;
}

void FakePushNotifications::subscribeToTopic(const std::string& topic) {
    if (channel_.live("subscribeToTopic")) calls_.add("subscribeToTopic", {topic});
}

void FakePushNotifications::openSettings() {
    if (channel_.live("openSettings")) calls_.add("openSettings");
}

void FakePushNotifications::dispose() {
    channel_.dispose();
    events_.clear();
}

}  // namespace lumi
