#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;
class IFacebookService;
class IStatsController;
class Injector;

// Checks whether the social network granted a permission, and logs the player in again to
// ask for one. A check reads "/me/permissions"; the answer comes either as the list of
// {permission, status} entries or as an object whose `data` is that list or a map of flags,
// and its form is counted. Callbacks run only when given, and not once the utility is gone
// (hold it by shared pointer).
class OpenGraphUtil : public std::enable_shared_from_this<OpenGraphUtil> {
public:
    using Callback = std::function<void()>;

    static constexpr const char* PUBLISH_ACTIONS = "publish_actions";
    static constexpr const char* USER_FRIENDS = "user_friends";
    static constexpr const char* PERMISSIONS_PATH = "/me/permissions";

    OpenGraphUtil() = default;
    explicit OpenGraphUtil(Injector& in);
    OpenGraphUtil(std::shared_ptr<IFacebookService> facebook, std::shared_ptr<BaseSignal> publishLogin,
                  std::shared_ptr<BaseSignal> readLogin, std::shared_ptr<IStatsController> stats);

    void checkPublishPermissions(Callback success = {}, Callback failure = {});
    void checkInvitableFriendsPermission(Callback success = {}, Callback failure = {});
    // Logs in asking for "publish_actions"; after a login that succeeded, and only with a success
    // callback, checks the permission with both callbacks. A failed login calls failure.
    void loginForPublishPermissions(Callback success = {}, Callback failure = {});
    // The same for "user_friends" through the read-permission login.
    void loginForReadPermissions(Callback success = {}, Callback failure = {});

    // Whether the answer of "/me/permissions" grants the permission; counts the answer's form.
    bool granted(const Value& answer, const std::string& permission) const;

private:
    void check(const std::string& permission, Callback success, Callback failure);
    void afterLogin(BaseSignal* signal, const std::string& permission, Callback success, Callback failure);

    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<BaseSignal> publishLogin_;
    std::shared_ptr<BaseSignal> readLogin_;
    std::shared_ptr<IStatsController> stats_;
};

}  // namespace lumi
