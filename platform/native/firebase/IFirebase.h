#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/event/Connection.h"

namespace lumi {

// Firebase and its dynamic links. A received link arrives as the event "dynamiclink:received"
// carrying the link's text, on the native pump. Links are never written to the trace or a
// report: they carry reward tickets.
class IFirebase {
public:
    using Listener = std::function<void(const std::string& data)>;

    static constexpr std::string_view DYNAMIC_LINK_RECEIVED = "dynamiclink:received";

    virtual ~IFirebase() = default;

    virtual bool firebaseIsSupported() const = 0;
    // Starts the Firebase application; the text tells the outcome, for the trace.
    virtual std::string initialiseFirebase() = 0;
    // The URL scheme of the application's dynamic links.
    virtual void setDynamicLinkUrlScheme(const std::string& scheme) = 0;
    // A listener for "dynamiclink:received"; another name is reported and goes nowhere.
    virtual Connection on(std::string_view event, Listener listener) = 0;
    // Drops every listener and every link still queued; later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
