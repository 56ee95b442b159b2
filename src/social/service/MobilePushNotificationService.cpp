/*
 * Connects the device's push events to the game: init subscribes, sets up and registers, and from
 * then on the events drive the rest. Registration events lead to a permission request or a topic
 * subscription; notification events fill record_, which getPushData hands out at once or leaves a
 * callback waiting for. The event handlers use push_ without a null check, which holds because
 * subscribe runs only after init has found a push service. The public methods that use push_ check
 * it themselves.
 */
#include "social/service/MobilePushNotificationService.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/model/ConsoleModel.h"
#include "core/model/PushNotificationData.h"
#include "core/record/Coercion.h"
#include "platform/json/JsonReader.h"
#include "platform/native/push/IPushNotifications.h"
#include "platform/native/push/PushEvents.h"
#include "platform/value/Object.h"
#include "server/service/IEncryptedStorage.h"

namespace lumi {
namespace {

// A member's text, or nothing when the member is missing or null.
std::optional<std::string> member(const Object& object, std::string_view key) {
    if (!object.has(key)) return std::nullopt;
    const Value& v = object.get(key);
    if (v.isNullish()) return std::nullopt;
    // A value of another type is turned into text rather than refused, and empty text still counts
    // as present.
    return Coercion::toText(v);
}

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

MobilePushNotificationService::MobilePushNotificationService(ServiceDependencies dependencies,
                                                             std::shared_ptr<IPushNotifications> push,
                                                             std::shared_ptr<IEncryptedStorage> storage, NamedValues values)
    : BaseService(std::move(dependencies)), push_(std::move(push)), storage_(std::move(storage)), values_(std::move(values)) {}

void MobilePushNotificationService::logLine(const std::string& line) {
    dependencies().log->logDebug("MobilePushNotificationService: " + line);
}

void MobilePushNotificationService::init() {
    if (!push_ || !push_->isSupported()) {
        logLine("push notifications are not supported on this device");
        return;
    }
    // A failing native service costs the notifications, never the game.
    try {
        // Subscribing comes before setup and registration, so an event raised during either
        // already finds its handler.
        subscribe();
        PushSetup setup;
        setup.type = SERVICE_TYPE;
        setup.showWhileActive = true;
        setup.channels.push_back({CHANNEL_ID, CHANNEL_NAME});
        push_->setup(setup);
        const bool granted = push_->isPermissionGranted();
        // Only the key's presence counts; the value stored under it is not read. With the key
        // present but permission not granted, registration still goes ahead, and the registration
        // event that follows makes onRegistration ask for the permission.
        const bool allowedBefore = storage_ && storage_->hasKey(PUSH_NOTES_ALLOWED_KEY);
        logLine(std::string("set up; permission granted: ") + (granted ? "yes" : "no") +
                ", allowed before: " + (allowedBefore ? "yes" : "no"));
        if (storage_ && (allowedBefore || granted)) {
            push_->registerForNotifications();
        } else {
            logLine("not registering in this run");
        }
    } catch (const std::exception& e) {
        // Listeners added before the exception stay in listeners_, so events that still arrive are
        // handled.
        dependencies().log->logError(std::string("MobilePushNotificationService: set-up failed: ") + e.what());
    } catch (...) {
        dependencies().log->logError("MobilePushNotificationService: set-up failed");
    }
}

void MobilePushNotificationService::subscribe() {
    // Binds one event to one member function. With passEventName the handler receives the event's
    // name and the data is dropped, which keeps the data away from handlers that log their
    // argument; the notification handlers pass false because they need the payload. The name is
    // copied into a string since the listener outlives this call.
    auto listen = [this](std::string_view event, void (MobilePushNotificationService::*handler)(const std::string&),
                         bool passEventName) {
        const std::string name(event);
        listeners_.emplace_back(push_->on(event, [this, handler, name, passEventName](const std::string& data) {
            (this->*handler)(passEventName ? name : data);
        }));
    };
    listen(PushEvents::AUTHORISATION_CHANGED, &MobilePushNotificationService::logged, true);
    for (std::string_view event : {PushEvents::REGISTER_SUCCESS, PushEvents::REGISTRATION_CHANGED,
                                   PushEvents::REGISTER_FAILED, PushEvents::REGISTERING, PushEvents::UNREGISTERED}) {
        listen(event, &MobilePushNotificationService::onRegistration, true);
    }
    listen(PushEvents::REGISTRATION_ERROR, &MobilePushNotificationService::logged, true);
    listen(PushEvents::NOTIFICATION, &MobilePushNotificationService::onNotification, false);
    listen(PushEvents::NOTIFICATION_SELECTED, &MobilePushNotificationService::onNotification, false);
    listen(PushEvents::ACTION, &MobilePushNotificationService::logged, true);
    listen(PushEvents::GROUP_SELECTED, &MobilePushNotificationService::logged, true);
}

void MobilePushNotificationService::logged(const std::string& event) {
    // The event's data may carry the token: only its name is written.
    logLine(event + (event == PushEvents::AUTHORISATION_CHANGED ? ", status " + push_->authorisationStatus() : ""));
}

void MobilePushNotificationService::onRegistration(const std::string& event) {
    logLine(event);
    try {
        // Each registration event either asks for permission or subscribes, not both. After a
        // request the method returns, so the topic has to wait for a later registration event that
        // finds the permission granted.
        if (!push_->isPermissionGranted()) {
            push_->requestPermission();
            return;
        }
        const std::optional<std::string> env = values_.get("env");
        // The topic name is the "env" value in lower case, so "Live" subscribes to "live". Without
        // that value no topic is used.
        if (env && push_->canSubscribeToTopic()) push_->subscribeToTopic(lowerCase(*env));
    } catch (const std::exception& e) {
        dependencies().log->logError(std::string("MobilePushNotificationService: registration failed: ") + e.what());
    }
}

void MobilePushNotificationService::onNotification(const std::string& payload) {
    const json::ParseResult parsed = json::parse(payload);
    auto object = parsed.ok() ? parsed.value.asObject() : nullptr;
    if (!object) {
        logLine("a notification that is not a JSON object; ignored");
        return;
    }
    // A "data" member replaces the outer object completely. For
    // {"data":{"ticketId":"7"},"kxSrc":"a"} the ticket is "7" and no source is found, as the outer
    // "kxSrc" is no longer looked at. When "data" is not an object, neither is found.
    if (object->has("data")) object = object->get("data").asObject();
    const std::optional<std::string> ticket = object ? member(*object, "ticketId") : std::nullopt;
    const std::optional<std::string> source = object ? member(*object, "kxSrc") : std::nullopt;
    logLine(std::string("notification; ticket: ") + (ticket ? "yes" : "no") + ", source: " + (source ? "yes" : "no"));
    if (ticket) {
        // A different ticket starts a fresh record, dropping the former source and rewarded flag.
        // The same ticket arriving again keeps the record, so one already marked as rewarded stays
        // marked.
        if (!record_ || record_->ticketId != ticket) record_ = std::make_shared<PushNotificationData>();
        record_->ticketId = ticket;
    }
    if (source) {
        // A source without a ticket joins the current record and leaves its ticket as it was.
        if (!record_) record_ = std::make_shared<PushNotificationData>();
        record_->kxSrc = source;
        values_.setUnlessSet("kxSrc", *source);
    }
    // The slot is emptied before the call, so a callback that calls getPushData again can wait
    // anew without being wiped afterwards. The record passed may be null, when no notification so
    // far carried a ticket or a source.
    if (waiting_) std::exchange(waiting_, nullptr)(record_);
}

void MobilePushNotificationService::getPushData(DataCallback callback) {
    // An unrewarded record is handed over within this call and stays current, so a later call gets
    // it again until hasBeenRewarded is set. Otherwise the callback waits for the next
    // notification, replacing any that waited before.
    if (record_ && !record_->hasBeenRewarded) {
        if (callback) callback(record_);
        return;
    }
    waiting_ = std::move(callback);
}

void MobilePushNotificationService::reportToken() {
    // Without a push service the request still goes out, with empty text as the token.
    const std::string token = push_ ? push_->deviceToken() : std::string();
    auto fields = Object::make();
    fields->set("fcmToken", Value(token));
    requestURL(REPORT_TOKEN, Value(fields));
}

void MobilePushNotificationService::handleLoadComplete(const Value&) {
    // Nothing to read: the server keeps the token.
}

bool MobilePushNotificationService::canSend() const {
    return push_ && push_->authorisationStatus() == IPushNotifications::AUTHORISED;
}

bool MobilePushNotificationService::canOpenSettings() const { return push_ && push_->canOpenSettings(); }

void MobilePushNotificationService::openSettings() {
    if (push_) push_->openSettings();
}

}  // namespace lumi
