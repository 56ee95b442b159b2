/*
 * Reports play and social activity to an analytics backend. The session, purchase and theme calls
 * name the player by text and give no outcome back, while the track calls can answer through
 * callbacks and mostly identify the user by a number. Invites, e-mails and stream posts come in
 * pairs, one call for the sending and one for the response, and both halves take a tracking tag.
 * The interface holds no state and enforces no order between the calls.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The analytics service of the social network, with its tracking tags. Every "track"
// operation takes, after its own arguments, optional parameters and a success and an error
// callback.
class IKontagentService {
public:
    using Callback = std::function<void()>;

    virtual ~IKontagentService() = default;

    virtual void applicationStart() = 0;
    virtual void sessionStart(const std::string& playerId) = 0;
    virtual void sessionEnd(const std::string& playerId) = 0;
    // The value is an int, so a fractional argument loses its fraction on the way in: 4.99 arrives
    // as 4.
    virtual void iapFail(const std::string& playerId, const std::string& packageName, int value) = 0;
    virtual void iapSuccess(const std::string& playerId, const std::string& packageName, int value) = 0;
    virtual void enterTheme(const std::string& playerId, const std::string& themeName) = 0;
    virtual void exitTheme(const std::string& playerId, const std::string& themeName) = 0;

    // As a double, userId holds whole ids exactly up to 2^53 (9007199254740992); a larger one may
    // be rounded. An omitted callback is an empty std::function, which throws
    // std::bad_function_call when invoked, so an implementation must test it first.
    virtual void trackInviteSent(double userId, const std::string& recipientUserIds, const std::string& trackingTag,
                                 const Value& optional = Value::null(), Callback success = {}, Callback error = {}) = 0;
    // Takes no user id, unlike the sending half: the tag is the one required argument.
    virtual void trackInviteResponse(const std::string& trackingTag, const Value& optional = Value::null(),
                                     Callback success = {}, Callback error = {}) = 0;
    virtual void trackNotificationEmailSent(double userId, const std::string& recipientUserIds,
                                            const std::string& trackingTag, const Value& optional = Value::null(),
                                            Callback success = {}, Callback error = {}) = 0;
    virtual void trackNotificationEmailResponse(const std::string& trackingTag, const Value& optional = Value::null(),
                                                Callback success = {}, Callback error = {}) = 0;
    // Both trackingTag and type are texts, so swapping them still compiles; the tag comes first,
    // here and in the response call.
    virtual void trackStreamPost(double userId, const std::string& trackingTag, const std::string& type,
                                 const Value& optional = Value::null(), Callback success = {}, Callback error = {}) = 0;
    virtual void trackStreamPostResponse(const std::string& trackingTag, const std::string& type,
                                         const Value& optional = Value::null(), Callback success = {},
                                         Callback error = {}) = 0;
    virtual void trackEvent(double userId, const std::string& eventName, const Value& optional = Value::null(),
                            Callback success = {}, Callback error = {}) = 0;
    virtual void trackApplicationAdded(double userId, const Value& optional = Value::null(), Callback success = {},
                                       Callback error = {}) = 0;
    virtual void trackApplicationRemoved(double userId, const Value& optional = Value::null(), Callback success = {},
                                         Callback error = {}) = 0;
    virtual void trackThirdPartyCommClick(const std::string& type, const Value& optional = Value::null(),
                                          Callback success = {}, Callback error = {}) = 0;
    virtual void trackPageRequest(double userId, const Value& optional = Value::null(), Callback success = {},
                                  Callback error = {}) = 0;
    virtual void trackUserInformation(double userId, const Value& optional = Value::null(), Callback success = {},
                                      Callback error = {}) = 0;
    virtual void trackGoalCount(double userId, const Value& optional = Value::null(), Callback success = {},
                                Callback error = {}) = 0;
    virtual void trackRevenue(double userId, int value, const Value& optional = Value::null(), Callback success = {},
                              Callback error = {}) = 0;

    // Either generator may give no tag, so test the result before passing it to a track call,
    // which takes a plain string.
    virtual std::optional<std::string> genUniqueTrackingTag() = 0;
    virtual std::optional<std::string> genShortUniqueTrackingTag() = 0;
};

}  // namespace lumi
