/*
 * Sends the social-network login and the logout as POST requests and handles both answers in one
 * hook, which tells them apart by the request's base path. The platform query and the pending
 * request ids are static, so all instances share them. Ids must be set before the login that is to
 * carry them.
 */
#include "server/service/LoginService.h"

#include <cctype>

#include "core/util/StringUtil.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/dataModel/LoginData.h"
#include "server/service/IVTGService.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {

LoginService::LoginService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
                           LoginCollaborators collaborators)
    : BaseLoginService(std::move(dependencies), std::move(playerModel), std::move(collaborators)) {
    // Only the platform is lowercased: "ANDROID" with "GOOGLE_PLAY" gives
    // "?vtg_source=android&subplatform=GOOGLE_PLAY". Each construction overwrites the shared
    // query, so the latest instance decides it.
    std::string query = "?vtg_source=";
    for (char c : collaborators_.platform.value_or("")) query += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (collaborators_.subPlatform && !collaborators_.subPlatform->empty()) query += "&subplatform=" + *collaborators_.subPlatform;
    classQuery() = std::move(query);
}

std::string& LoginService::classQuery() {
    static std::string query;
    return query;
}

// A function-local static is created on first use, so callers don't depend on the initialization
// order of other statics.
std::optional<std::string>& LoginService::requestIds() {
    static std::optional<std::string> ids;
    return ids;
}

void LoginService::setRequestIds(std::optional<std::string> ids) { requestIds() = std::move(ids); }

bool LoginService::hasRequestIds() { return requestIds() && !StringUtil::trim(*requestIds()).empty(); }

void LoginService::loginWithUserName(const std::string&) {
    DebugTrace::write("LoginService loginWithUserName: a name is no credential; not sent");
}

void LoginService::loginWithVantId(const std::string&) {
    DebugTrace::write("LoginService loginWithVantId: an account id alone is no credential; not sent");
}

void LoginService::loginWithFacebookAccessToken(const std::string& accessToken, const std::string& fbUserId,
                                                ServiceCallback success, ServiceCallback failure) {
    auto fields = Object::make();
    fields->set("authToken", Value(accessToken));
    fields->set("facebookId", Value(fbUserId));
    if (collaborators_.vtgDevice) fields->set("vtgDevice", Value(*collaborators_.vtgDevice));
    if (const auto source = currentValue("kxSrc")) fields->set("kxSrc", Value(*source));
    if (const auto adid = currentValue("adid")) fields->set("adid", Value(*adid));
    if (hasRequestIds()) fields->set("request_ids", Value(*requestIds()));
    requestURL(std::string(LOGIN_REQUEST) + classQuery(), Value(fields), HttpMethod::Post, {}, std::move(success),
               std::move(failure));
    // The ids are dropped once the request is handed over, whatever its outcome, so a login
    // retried by the caller goes without them.
    requestIds().reset();
}

void LoginService::logout(ServiceCallback success, ServiceCallback failure) {
    // The context id goes before the request is made and is not restored if the logout fails; the
    // logged-in flag waits for the answer.
    dependencies().registry->contextId.clear();
    requestURL(LOGOUT_REQUEST, {}, HttpMethod::Post, {}, std::move(success), std::move(failure));
}

void LoginService::handleLoadComplete(const Value& decoded) {
    const std::string request = getCurrentRequestBase();
    if (request == LOGOUT_REQUEST) {
        if (IVTGService* account = accountService()) account->setIsLoggedIn(false);
        dispatchSuccess();
        return;
    }
    if (request != LOGIN_REQUEST) return;
    const std::shared_ptr<LoginData> record = readLoginAnswer(decoded);
    if (!record) return;
    // An answer without a status compares unequal too, and so counts as a failed login.
    if (record->status != std::optional<std::string>(OK_STATUS)) {
        dispatchFailure();
        return;
    }
    // Success is dispatched last, so its callback runs after the sign-in and the record updates.
    signIn(*record);
    applyLoginRecords(*record);
    dispatchSuccess();
}

}  // namespace lumi
