/*
 * Fixes the texts by which push events are matched. The push classes pass all() to their event
 * registry as the names it knows, and carriesPayload picks those whose data is checked as JSON.
 */
#pragma once

#include <string_view>
#include <vector>

namespace lumi {

// The names of the push service's events. A notification's data is its payload as JSON text.
struct PushEvents {
    static constexpr std::string_view AUTHORISATION_CHANGED = "authorisation:changed";
    static constexpr std::string_view REGISTER_SUCCESS = "registration:register:success";
    static constexpr std::string_view REGISTRATION_CHANGED = "registration:changed";
    static constexpr std::string_view REGISTER_FAILED = "registration:register:failed";
    static constexpr std::string_view REGISTERING = "registration:registering";
    static constexpr std::string_view UNREGISTERED = "registration:unregistered";
    static constexpr std::string_view REGISTRATION_ERROR = "registration:error";
    // This text is also the start of NOTIFICATION_SELECTED, so the names have to be compared
    // whole, not by prefix.
    static constexpr std::string_view NOTIFICATION = "pushnotification:notification";
    static constexpr std::string_view NOTIFICATION_SELECTED = "pushnotification:notification:selected";
    static constexpr std::string_view ACTION = "pushnotification:action";
    static constexpr std::string_view GROUP_SELECTED = "pushnotification:group:selected";

    // A constant left out of this list is unknown to the registry, and the fake reports it instead
    // of raising it; a new event has to be added here too.
    static std::vector<std::string_view> all() {
        return {AUTHORISATION_CHANGED, REGISTER_SUCCESS, REGISTRATION_CHANGED, REGISTER_FAILED,
                REGISTERING,           UNREGISTERED,     REGISTRATION_ERROR,   NOTIFICATION,
                NOTIFICATION_SELECTED, ACTION,           GROUP_SELECTED};
    }
    // The events whose data is a notification's JSON payload.
    static bool carriesPayload(std::string_view name) { return name == NOTIFICATION || name == NOTIFICATION_SELECTED; }
};

}  // namespace lumi
