/*
 * Plays back ad events that a test has scripted and records the calls made to it.
 * showRewardedVideo takes the events scripted for its placement and passes each to raiseLater,
 * which posts it on the channel; deliver then checks it and emits it to the listeners. A test that
 * calls raiseLater directly uses the same path. init must have run by the time an event is
 * delivered, or deliver drops it.
 */
#include "platform/native/ads/FakeRewardedVideoAds.h"

#include "platform/native/ads/AdUnits.h"
#include "platform/native/common/NativeJson.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

// Optional fields that are unset leave their key out, while "custom" is written even when it is
// empty.
std::string FakeRewardedVideoAds::segmentText(const AdSegment& s) {
    auto o = Object::make();
    o->set("iapt", s.iapt);
    o->set("isPaying", s.isPaying);
    o->set("level", s.level);
    if (s.age) o->set("age", *s.age);
    if (s.gender) o->set("gender", *s.gender);
    if (s.userCreationDate) o->set("userCreationDate", *s.userCreationDate);
    auto custom = Object::make();
    for (const auto& [key, value] : s.custom) custom->set(key, value);
    o->set("custom", custom);
    return NativeJson::text(o);
}

void FakeRewardedVideoAds::setCapped(const std::string& placement, bool capped) {
    if (capped) {
        capped_.insert(placement);
    } else {
        capped_.erase(placement);
    }
}

void FakeRewardedVideoAds::scriptShow(const std::string& placement, std::vector<Event> events) {
    shows_.push(placement, std::move(events));
}

void FakeRewardedVideoAds::raiseLater(Event event) {
    if (!channel_.live("raiseLater")) return;
    // Read first, because the lambda below moves the event away and the order in which arguments
    // are evaluated is not fixed.
    const int frames = event.frames;
    channel_.post(frames, [this, event = std::move(event)] { deliver(event); });
}

// The checks run on delivery, not on raising: an event raised before init with frames 2 still
// arrives if init is called in the meantime.
void FakeRewardedVideoAds::deliver(const Event& event) {
    if (!events_.knows(event.name)) {
        channel_.report("no event named \"" + event.name + "\" to raise");
        return;
    }
    if (!initialised_) {
        channel_.report("\"" + event.name + "\" raised before init; dropped");
        return;
    }
    NativeJson::checkEventText(channel_, event.name, event.data);
    events_.emit(event.name, event.data);
}

void FakeRewardedVideoAds::setDynamicUserId(const std::string& userId) {
    if (channel_.live("setDynamicUserId")) calls_.add("setDynamicUserId", {userId});
}

void FakeRewardedVideoAds::setSegment(const AdSegment& segment) {
    if (channel_.live("setSegment")) calls_.add("setSegment", {segmentText(segment)});
}

void FakeRewardedVideoAds::init(const std::string& appKey, const std::vector<std::string>& units) {
    if (!channel_.live("init")) return;
    auto list = Array::make();
    for (const std::string& u : units) list->push(u);
    calls_.add("init", {appKey, NativeJson::text(list)});
    checkAdUnits(channel_, units);
    // Set even when checkAdUnits has reported a unit, so events are delivered from here on.
    initialised_ = true;
}

void FakeRewardedVideoAds::onResume() {
    if (channel_.live("onResume")) calls_.add("onResume");
}

void FakeRewardedVideoAds::onPause() {
    if (channel_.live("onPause")) calls_.add("onPause");
}

std::string FakeRewardedVideoAds::placementInfo(const std::string& placement) const {
    auto it = info_.find(placement);
    return it == info_.end() ? std::string() : it->second;
}

void FakeRewardedVideoAds::showRewardedVideo(const std::string& placement) {
    if (!channel_.live("showRewardedVideo")) return;
    // Recorded before the script is looked up, so an unscripted show is in the log too.
    calls_.add("showRewardedVideo", {placement});
    auto entry = shows_.take(placement);
    if (!entry) {
        channel_.report("unscripted call showRewardedVideo " + placement);
        return;
    }
    // Each event counts its frames from the show, not from the event before it: 1 and 3 mean one
    // and three frames after the show.
    for (Event& e : entry->answer) raiseLater(std::move(e));
}

Connection FakeRewardedVideoAds::on(std::string_view event, Listener listener) {
    if (!channel_.live("on")) return {};
    return events_.on(event, std::move(listener));
}

void FakeRewardedVideoAds::dispose() {
    channel_.dispose();
    events_.clear();
}

}  // namespace lumi
