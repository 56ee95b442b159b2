/*
 * Gives the analytics interface empty bodies, so code can report sessions, purchases and events
 * through IKontagentService without first testing whether analytics exists. No state is kept
 * between calls, so they may come in any order and any number.
 */
#pragma once

#include "core/service/IKontagentService.h"

namespace lumi {

// The social analytics service where the platform has none: every call does nothing (no
// callback runs) and no tracking tag is made.
class NullKontagentService : public IKontagentService {
public:
    void applicationStart() override {}
    void sessionStart(const std::string&) override {}
    void sessionEnd(const std::string&) override {}
    void iapFail(const std::string&, const std::string&, int) override {}
    void iapSuccess(const std::string&, const std::string&, int) override {}
    void enterTheme(const std::string&, const std::string&) override {}
    void exitTheme(const std::string&, const std::string&) override {}
    // Both callbacks are taken by value and destroyed unrun when the call ends, so code that waits
    // for either of them before going on would wait forever. The same holds for each track call
    // below.
    void trackInviteSent(double, const std::string&, const std::string&, const Value&, Callback, Callback) override {}
    void trackInviteResponse(const std::string&, const Value&, Callback, Callback) override {}
    void trackNotificationEmailSent(double, const std::string&, const std::string&, const Value&, Callback,
                                    Callback) override {}
    void trackNotificationEmailResponse(const std::string&, const Value&, Callback, Callback) override {}
    void trackStreamPost(double, const std::string&, const std::string&, const Value&, Callback, Callback) override {}
    void trackStreamPostResponse(const std::string&, const std::string&, const Value&, Callback, Callback) override {}
    void trackEvent(double, const std::string&, const Value&, Callback, Callback) override {}
    void trackApplicationAdded(double, const Value&, Callback, Callback) override {}
    void trackApplicationRemoved(double, const Value&, Callback, Callback) override {}
    void trackThirdPartyCommClick(const std::string&, const Value&, Callback, Callback) override {}
    void trackPageRequest(double, const Value&, Callback, Callback) override {}
    void trackUserInformation(double, const Value&, Callback, Callback) override {}
    void trackGoalCount(double, const Value&, Callback, Callback) override {}
    void trackRevenue(double, int, const Value&, Callback, Callback) override {}
    // An empty optional, not an empty string: a caller has to test for a tag before using one. The
    // short form below answers the same way.
    std::optional<std::string> genUniqueTrackingTag() override { return std::nullopt; }
    std::optional<std::string> genShortUniqueTrackingTag() override { return std::nullopt; }
};

}  // namespace lumi
