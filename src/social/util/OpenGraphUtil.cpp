/*
 * Finds out whether the player granted a permission and runs the matching callback. The public
 * checks go through check, which fetches the permission answer and lets granted judge it. The
 * logins go through afterLogin, which listens once for the outcome and, after a success, continues
 * into the same check. Waiting handlers hold the utility weakly, so a late answer neither keeps it
 * alive nor touches it once it is gone.
 */
#include "social/util/OpenGraphUtil.h"

#include "core/controller/IStatsController.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "social/signals/FacebookLoginWithPublishPermissionsSignal.h"
#include "social/signals/FacebookLoginWithReadPermissionsSignal.h"

namespace lumi {
namespace {

const Counter& answerForm() {
    // Built once and shared; granted derives the qualified counters from it and leaves this one as
    // it is.
    static const Counter counter{"Service", "fb_graph", "response_type"};
    return counter;
}

// A value that reads as neither a boolean nor a number counts as not granted.
bool truthyFlag(const Value& v) {
    if (auto b = v.asBool()) return *b;
    if (auto n = v.asNumber()) return *n != 0;
    return false;
}

// The first entry naming the permission decides; entries of another shape are passed over.
bool grantedInList(const Array& list, const std::string& permission) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto entry = list.at(i).asObject();
        if (!entry) continue;
        const auto name = entry->get("permission").asString();
        if (!name || *name != permission) continue;
        const auto status = entry->get("status").asString();
        // A missing status, or any text other than exactly "granted", means no.
        return status && *status == "granted";
    }
    return false;
}

}  // namespace

OpenGraphUtil::OpenGraphUtil(Injector& in)
    : OpenGraphUtil(in.get<IFacebookService>(), in.get<FacebookLoginWithPublishPermissionsSignal>(),
                    in.get<FacebookLoginWithReadPermissionsSignal>(), in.get<IStatsController>()) {}

OpenGraphUtil::OpenGraphUtil(std::shared_ptr<IFacebookService> facebook, std::shared_ptr<BaseSignal> publishLogin,
                             std::shared_ptr<BaseSignal> readLogin, std::shared_ptr<IStatsController> stats)
    : facebook_(std::move(facebook)),
      publishLogin_(std::move(publishLogin)),
      readLogin_(std::move(readLogin)),
      stats_(std::move(stats)) {}

void OpenGraphUtil::checkPublishPermissions(Callback success, Callback failure) {
    check(PUBLISH_ACTIONS, std::move(success), std::move(failure));
}

void OpenGraphUtil::checkInvitableFriendsPermission(Callback success, Callback failure) {
    check(USER_FRIENDS, std::move(success), std::move(failure));
}

void OpenGraphUtil::check(const std::string& permission, Callback success, Callback failure) {
    // Without a network the failure callback runs at once, before this method returns; otherwise
    // the callbacks wait for the answer.
    if (!facebook_) {
        if (failure) failure();
        return;
    }
    // This pointer is empty when no shared pointer owns the utility, and then neither callback
    // would run.
    std::weak_ptr<OpenGraphUtil> self = weak_from_this();
    facebook_->api(PERMISSIONS_PATH, [self, permission, success = std::move(success),
                                      failure = std::move(failure)](const Value& answer) {
        // The locked pointer keeps the utility alive until the handler ends, even if a callback
        // drops the last other reference.
        const auto util = self.lock();
        if (!util) return;
        if (util->granted(answer, permission)) {
            if (success) success();
        } else if (failure) {
            failure();
        }
    });
}

// Picks the part of the answer that holds the permissions, then reads it by its shape. For
// example, {"data": {"user_friends": 1}} is counted as "object", its inner map is taken, and the
// flag 1 grants "user_friends". An answer that fits neither form is not counted and grants
// nothing.
bool OpenGraphUtil::granted(const Value& answer, const std::string& permission) const {
    Value taken;
    const auto list = answer.asArray();
    // A list that is empty or starts with a null does not count as the array form.
    if (list && list->size() > 0 && !list->at(0).isNullish()) {
        if (stats_) stats_->event(answerForm().withQualifier("array"));
        taken = answer;
    } else if (const auto object = answer.asObject(); object && !object->get("data").isNullish()) {
        if (stats_) stats_->event(answerForm().withQualifier("object"));
        taken = object->get("data");
    } else {
        return false;
    }
    if (const auto entries = taken.asArray()) return grantedInList(*entries, permission);
    if (const auto flags = taken.asObject()) return truthyFlag(flags->get(permission));
    return false;
}

void OpenGraphUtil::loginForPublishPermissions(Callback success, Callback failure) {
    // Listening starts before the login, so an outcome sent during the login call itself is not
    // missed.
    afterLogin(publishLogin_.get(), PUBLISH_ACTIONS, std::move(success), std::move(failure));
    if (facebook_) facebook_->loginWithPublishPermissions({PUBLISH_ACTIONS});
}

void OpenGraphUtil::loginForReadPermissions(Callback success, Callback failure) {
    afterLogin(readLogin_.get(), USER_FRIENDS, std::move(success), std::move(failure));
    if (facebook_) facebook_->loginWithReadPermissions({USER_FRIENDS});
}

void OpenGraphUtil::afterLogin(BaseSignal* signal, const std::string& permission, Callback success,
                               Callback failure) {
    // Without a signal the callbacks are dropped, though the caller still starts the login.
    if (!signal) return;
    std::weak_ptr<OpenGraphUtil> self = weak_from_this();
    signal->addOnce([self, permission, success = std::move(success), failure = std::move(failure)](const ValueList& values) {
        const auto util = self.lock();
        if (!util) return;
        // An outcome with no values, or whose first value is not a boolean, is treated as a failed
        // login.
        const bool ok = !values.empty() && values[0].asBool().value_or(false);
        if (ok) {
            // A successful login does not prove that the permission was granted, so the answer is
            // fetched and judged anew.
            if (success) util->check(permission, success, failure);
        } else if (failure) {
            failure();
        }
    });
}

}  // namespace lumi
