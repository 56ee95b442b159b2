/*
 * Logs the player in through the network's SDK and holds the resulting token and user. Start-up
 * and login both lead to acceptToken, which keeps the token, and from there to loadUser, which
 * reads the user before success is reported. A missing token or a failed read clears both held
 * values, so no half-finished login stays behind.
 */
#include "core/service/MobileFacebookService.h"

#include <iterator>
#include <vector>

#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "platform/native/facebook/IFacebookSdk.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi {
namespace {

// The network answers a failed read with null, an "error" member, or a "body" holding one.
bool readFailed(const Value& answer) {
    // A text or a list fails here just like null, so the member lookups below run on an object.
    if (answer.kind() != ValueKind::Object) return true;
    if (!answer["error"].isNullish()) return true;
    return !answer["body"]["error"].isNullish();
}

}  // namespace

MobileFacebookService::~MobileFacebookService() = default;

void MobileFacebookService::inject(Injector& injector) {
    injector.fill(scheduler_);
    injector.fill(sdk_);
    const Value appId = injector.value("appId");
    // Without a registered "appId", appId_ keeps the value it had.
    if (!appId.isNullish()) appId_ = Coercion::toText(appId);
}

void MobileFacebookService::init(std::function<void()> success, std::function<void()> failure) {
    if (!sdk_) {
        later(std::move(failure));
        return;
    }
    std::weak_ptr<int> alive = life_;
    sdk_->initialize(appId_, [this, alive, success = std::move(success), failure = std::move(failure)]() mutable {
        // Once the service is destroyed, the captured this dangles, so the answer is dropped and
        // neither callback runs.
        if (alive.expired()) return;
        acceptToken(sdk_->currentAccessToken(), std::move(success), std::move(failure));
    });
}

void MobileFacebookService::login(std::function<void()> success, std::function<void()> failure) {
    if (!sdk_) {
        later(std::move(failure));
        return;
    }
    std::weak_ptr<int> alive = life_;
    const std::vector<std::string> permissions(std::begin(READ_PERMISSIONS), std::end(READ_PERMISSIONS));
    sdk_->loginWithReadPermissions(
        permissions, [this, alive, success = std::move(success), failure = std::move(failure)](
                         const FacebookResult& result) mutable {
            if (alive.expired()) return;
            // A refused login is passed on as no token, so it clears the held login even if the
            // SDK still has an earlier token.
            acceptToken(result.success ? sdk_->currentAccessToken() : std::nullopt, std::move(success),
                        std::move(failure));
        });
}

void MobileFacebookService::acceptToken(const std::optional<FacebookAccessToken>& token,
                                        std::function<void()> success, std::function<void()> failure) {
    if (!token || token->token.empty()) {
        forget();
        if (failure) failure();
        return;
    }
    token_ = token->token;
    loadUser(std::move(success), std::move(failure));
}

void MobileFacebookService::loadUser(std::function<void()> success, std::function<void()> failure) {
    auto params = Object::make();
    params->set("fields", Value(USER_FIELDS));
    std::weak_ptr<int> alive = life_;
    sdk_->graphRequest(USER_PATH, Value(params), "GET",
                       [this, alive, success = std::move(success), failure = std::move(failure)](const Value& answer) {
                           if (alive.expired()) return;
                           if (readFailed(answer)) {
                               forget();
                               if (failure) failure();
                               return;
                           }
                           const Value& id = answer["id"];
                           // An answer without an id still counts as a login: the id becomes empty
                           // and userId() gives none. The user is stored before success runs, so
                           // that callback can read it.
                           user_ = FacebookUser{id.isNullish() ? std::string() : Coercion::toText(id)};
                           if (success) success();
                       });
}

void MobileFacebookService::logout() {
    forget();
    if (sdk_) sdk_->logout();
}

void MobileFacebookService::forget() {
    token_.reset();
    user_.reset();
}

void MobileFacebookService::later(std::function<void()> call) {
    if (!call) return;
    // The scheduler is held weakly; when it is gone, the call runs at once instead of being lost.
    if (auto scheduler = scheduler_.lock()) {
        scheduler->delayCall(std::move(call), 0);
    } else {
        call();
    }
}

}  // namespace lumi
