/*
 * Logs the player in through the Facebook SDK and carries out Graph calls, dialogs and the loading
 * of invitable friends. init and loginWithReadPermissions both lead to afterToken, which stores
 * the token, names Facebook as the login network and asks for the user; onUserLoaded then accepts
 * the user or falls back to a guest. That order matters because api and ui do nothing unless the
 * login model names Facebook. Callbacks given to the SDK hold a weak handle from life() and drop
 * their answer once the service is gone.
 */
#include "social/service/MobileFacebookService.h"

#include <iterator>

#include "core/schedule/BaseProcessManager.h"
#include "core/service/IDeepLinkService.h"
#include "core/signals/BaseSignal.h"
#include "platform/json/JsonWriter.h"
#include "platform/native/facebook/IFacebookSdk.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/LoginModel.h"
#include "server/service/IEncryptedStorage.h"
#include "server/util/LocalStorage.h"
#include "social/service/GraphPages.h"

namespace lumi {
namespace {

constexpr const char* INVITABLE_FRIENDS_PATH = "/me/invitable_friends";

// A value that is not a list gives no texts, and items that are not text are left out.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> texts;
    if (const Ref<Array> items = list.asArray()) {
        for (const Value& item : items->dense) {
            if (auto text = item.asString()) texts.emplace_back(*text);
        }
    }
    return texts;
}

bool holds(const Value& list, std::string_view wanted) {
    for (const std::string& item : textsOf(list)) {
        if (item == wanted) return true;
    }
    return false;
}

}  // namespace

MobileFacebookService::MobileFacebookService(ServiceDependencies dependencies,
                                             FacebookServiceCollaborators collaborators)
    : BaseFacebookService(std::move(dependencies), std::move(collaborators)) {}

MobileFacebookService::~MobileFacebookService() = default;

// A network that has not been set counts as not being Facebook.
bool MobileFacebookService::onFacebook() const {
    const auto& network = dependencies().loginModel->sn();
    return network && *network == LoginModel::SN_FACEBOOK;
}

// The call goes through the scheduler with no delay instead of being made here, and is dropped if
// the service ends first.
void MobileFacebookService::later(Callback call) {
    if (!call) return;
    std::weak_ptr<char> alive = life();
    dependencies().scheduler->delayCall([alive, call = std::move(call)] {
        if (!alive.expired()) call();
    }, 0);
}

// loginResult_ is set at once, while the failure callback follows through later.
void MobileFacebookService::failWithoutSdk(Callback failure) {
    loginResult_ = NOT_LOGGED_IN;
    later(std::move(failure));
}

// Needs an SDK; both callers have checked for one before they get here.
bool MobileFacebookService::sdkLoggedIn() const {
    const auto token = collaborators().sdk->currentAccessToken();
    return token && !token->token.empty();
}

// Runs in three steps, each started by the answer to the one before: SDK start, deferred link,
// then the token check. No login dialog opens here; a player without a token gets the failure
// callback.
void MobileFacebookService::init(Callback success, Callback failure) {
    const auto& sdk = collaborators().sdk;
    if (!sdk) return failWithoutSdk(std::move(failure));
    std::weak_ptr<char> alive = life();
    sdk->initialize(collaborators().appId, [this, alive, success = std::move(success),
                                            failure = std::move(failure)]() mutable {
        if (alive.expired()) return;
        collaborators().sdk->fetchDeferredAppLink([this, alive, success = std::move(success),
                                                   failure = std::move(failure)](const Value& link) mutable {
            if (alive.expired()) return;
            const auto target = link["targetUri"].asString();
            // Passed on before the login is settled, so the link's data is in place whichever
            // callback runs.
            if (target && collaborators().deepLinks) collaborators().deepLinks->setDeepLinkData(std::string(*target));
            if (sdkLoggedIn()) {
                afterToken(std::move(success), std::move(failure));
                return;
            }
            // Without a token, the user and the stored tokens are cleared before the failure
            // callback, which therefore sees a logged-out service.
            forgetUser();
            if (collaborators().storage) collaborators().storage->clearFacebookTokens();
            loginResult_ = NOT_LOGGED_IN;
            if (failure) failure();
        });
    });
}

void MobileFacebookService::login(Callback success, Callback failure) {
    const std::vector<std::string> permissions(std::begin(READ_PERMISSIONS), std::end(READ_PERMISSIONS));
    loginWithReadPermissions(permissions, std::move(success), std::move(failure));
}

void MobileFacebookService::loginWithReadPermissions(const std::vector<std::string>& permissions, Callback success,
                                                     Callback failure) {
    const auto& sdk = collaborators().sdk;
    if (!sdk) return failWithoutSdk(std::move(failure));
    std::weak_ptr<char> alive = life();
    sdk->loginWithReadPermissions(permissions, [this, alive, success = std::move(success),
                                                failure = std::move(failure)](const FacebookResult& result) mutable {
        if (alive.expired()) return;
        // The SDK's success alone is not enough, since afterToken reads the token without checking
        // it.
        const bool token = result.success && sdkLoggedIn();
        // Sent before the user is loaded, so listeners hear of the token earlier than the success
        // callback runs.
        dispatch(collaborators().readPermissionsLogin, Value(token));
        if (token) {
            afterToken(std::move(success), std::move(failure));
            return;
        }
        // The token and user of an earlier login stay as they are.
        loginResult_ = NOT_LOGGED_IN;
        if (result.error == APPLICATION_TURNED_OFF) dispatch(collaborators().appPermissionError, Value());
        if (failure) failure();
    });
}

void MobileFacebookService::loginWithPublishPermissions(const std::vector<std::string>& permissions) {
    const auto& sdk = collaborators().sdk;
    if (!sdk) {
        // Listeners get an answer even without an SDK.
        dispatch(collaborators().publishPermissionsLogin, Value(false));
        return;
    }
    std::weak_ptr<char> alive = life();
    sdk->loginWithPublishPermissions(permissions, [this, alive](const FacebookResult& result) {
        if (!alive.expired()) dispatch(collaborators().publishPermissionsLogin, Value(result.success));
    });
}

// The caller must have seen sdkLoggedIn return true, because the token is used here without a null
// check.
void MobileFacebookService::afterToken(Callback success, Callback failure) {
    const auto token = collaborators().sdk->currentAccessToken();
    setAccessToken(token->token);
    // Kept encrypted; nothing reads it back, a later start relies on the SDK's own token.
    if (collaborators().storage) collaborators().storage->setString(LocalStorage::ACCESS_TOKEN_KEY, token->token);
    loginResult_ = LOGGED_IN;
    // Must come before the "/me" call: api returns without a word unless the login model names
    // Facebook, and then neither callback would run.
    dependencies().loginModel->setSn(std::string(LoginModel::SN_FACEBOOK));
    auto params = Object::make();
    params->set("fields", Value(USER_FIELDS));
    std::weak_ptr<char> alive = life();
    api("/me", [this, alive, success = std::move(success), failure = std::move(failure)](const Value& answer) mutable {
        if (!alive.expired()) onUserLoaded(answer, std::move(success), std::move(failure));
    }, Value(params));
}

void MobileFacebookService::onUserLoaded(const Value& answer, Callback success, Callback failure) {
    if (GraphPages::failed(answer)) {
        // The token stays, in memory and in the store.
        collaborators().sdk->logout();
        loginResult_ = NOT_LOGGED_IN;
        // From here on api and ui refuse to work until another login sets the network again.
        dependencies().loginModel->setSn(std::string(LoginModel::SN_GUEST));
        if (failure) failure();
        return;
    }
    // The user is taken over first, so the success callback can already rely on it.
    acceptUser(answer);
    if (success) success();
}

void MobileFacebookService::logout() {
    if (const auto& sdk = collaborators().sdk) sdk->logout();
    // An explicit logout leaves no result, unlike a failed login, which leaves NOT_LOGGED_IN.
    loginResult_ = NO_RESULT;
    forgetUser();
    if (collaborators().storage) collaborators().storage->clearFacebookTokens();
}

void MobileFacebookService::api(const std::string& method, GraphCallback callback, Value params,
                                const std::string& requestMethod) {
    const auto& sdk = collaborators().sdk;
    // The callback is not called in this case, so a caller must not count on an answer.
    if (!sdk || !onFacebook()) return;
    if (const Ref<Object> fields = params.asObject()) {
        // Booleans are sent as the texts "true" and "false". The members are replaced in place, in
        // the object the caller passed.
        for (auto& [name, value] : fields->members()) {
            if (const auto flag = value.asBool()) value = Value(*flag ? "true" : "false");
        }
    }
    IFacebookSdk::GraphCallback answer;
    if (callback) {
        answer = [alive = life(), callback = std::move(callback)](const Value& result) {
            if (!alive.expired()) callback(result);
        };
    }
    sdk->graphRequest(method, params.isUndefined() ? Value::null() : params, requestMethod, std::move(answer));
}

// Handles "feed" and "apprequests". As in api, the callback stays silent without an SDK or on
// another login network.
void MobileFacebookService::ui(const std::string& method, const Value& data, DialogCallback callback, const Value&) {
    const auto& sdk = collaborators().sdk;
    if (!sdk || !onFacebook()) return;
    IFacebookSdk::ResultCallback answer;
    if (callback) {
        answer = [alive = life(), callback = std::move(callback)](const FacebookResult& result) {
            if (!alive.expired()) callback(result);
        };
    }
    if (method == "feed") {
        sdk->setDefaultShareMode("automatic");
        const auto link = data["link"].asString();
        sdk->shareLink(link ? std::string(*link) : std::string(), std::move(answer));
        return;
    }
    if (method == "apprequests") {
        FacebookGameRequest request;
        const auto action = data["action_type"].asString();
        // Any other action type leaves the request's default in place.
        if (action && *action == "send") request.actionType = "send";
        if (const auto message = data["message"].asString()) request.message = *message;
        const Value& payload = data["data"];
        // The payload travels as JSON text; a missing one is written as null.
        request.data = json::write(payload.isUndefined() ? Value::null() : payload);
        request.recipients = textsOf(data["to"]);
        if (const auto title = data["actionPrompt"].asString()) request.title = *title;
        // The one filter that is looked at; others in the list have no effect.
        request.appNonUsersOnly = holds(data["filters"], "app_non_users");
        request.flag = true;
        sdk->gameRequestDialog(request, std::move(answer));
    }
    // No other dialog exists on this platform: nothing opens and nothing answers.
}

void MobileFacebookService::deleteObject(const std::string& objectId) {
    // Sent whatever the login network: the request leaves the player's list in any case.
    if (const auto& sdk = collaborators().sdk) sdk->graphRequest(objectId, Value::null(), "DELETE", {});
}

void MobileFacebookService::loadInvitableFriends() {
    // Each load takes a new number and hands it to its page callbacks, which lets late pages of an
    // earlier load be told apart.
    const uint64_t generation = ++invitableGeneration_;
    // Emptied right away, so the list stays empty if api refuses the call or the first page fails.
    setInvitableFriends(Value(Array::make()));
    auto params = Object::make();
    params->set("fields", Value(FRIEND_FIELDS));
    params->set("limit", Value(PAGE_SIZE));
    std::weak_ptr<char> alive = life();
    api(INVITABLE_FRIENDS_PATH, [this, alive, generation](const Value& page) {
        if (!alive.expired()) onInvitableFriendsLoaded(page, generation);
    }, Value(params));
}

void MobileFacebookService::onInvitableFriendsLoaded(const Value& page, uint64_t generation) {
    // If a second load starts while the first is under way, the number becomes 2 and pages still
    // carrying 1 are dropped. Their friends would otherwise mix into the new list.
    if (generation != invitableGeneration_ || page.isNullish()) return;
    if (!page["error"].isNullish()) {
        const auto message = page["error"]["message"].asString();
        // An error ends the paging, but friends from earlier pages stay in the list.
        reportError("Mobile Facebook Service", message ? std::string(*message) : std::string(),
                    "MobileFacebookService.onInvitableFriendsLoaded()");
        return;
    }
    const Ref<Array> entries = GraphPages::entries(page);
    if (!entries) return;
    // This is the array set by loadInvitableFriends, so each page adds to the same list in place.
    const Ref<Array> kept = invitableFriends().asArray();
    for (const Value& entry : entries->dense) {
        // An entry needs an id that is text or a number; others are left out.
        if (GraphPages::text(entry, "id")) kept->push(entry);
    }
    const auto next = GraphPages::nextPath(page, INVITABLE_FRIENDS_PATH);
    if (!next) return;
    std::weak_ptr<char> alive = life();
    // The path already carries the query of the network's link, so no parameters are passed. Each
    // page asks for the next one until no path is left.
    api(*next, [this, alive, generation](const Value& nextPage) {
        if (!alive.expired()) onInvitableFriendsLoaded(nextPage, generation);
    });
}

void MobileFacebookService::trackPurchase(const std::string& packageId, double price, const std::string& currency) {
    // Goes straight to the SDK instead of through api, so purchases are logged whatever the login
    // network.
    if (const auto& sdk = collaborators().sdk) sdk->logPurchaseEvent(price, "product", packageId, 1, currency);
}

}  // namespace lumi
