/*
 * Ties the account's fields to their names, builds users from loosely typed values and answers
 * questions derived from the fields. create() fills one user by field copy, and createList() runs
 * each array element through it before dropping repeated ids. The remaining methods only read the
 * last login, roles and products, and report a missing value as none, false or empty text.
 */
#include "server/model/User.h"

#include <algorithm>
#include <set>

#include "core/record/RecordClass.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/serialization/Serialization.h"

namespace lumi {

// Built on the first call and kept for the life of the program, so the reference stays valid. A
// new field needs an entry here to be known by name. The read-only names have no setter because
// their values are computed from other fields.
const ClassInfo& User::classInfo() {
    static const ClassInfo info =
        RecordClass<User>("dataModel.User")
            .accessor("id", &User::id, &User::setId)
            .accessor("fullName", &User::fullName, &User::setFullName)
            .accessor("firstName", &User::firstName, &User::setFirstName)
            .accessor("middleName", &User::middleName, &User::setMiddleName)
            .accessor("lastName", &User::lastName, &User::setLastName)
            .accessor("profilePic", &User::profilePic, &User::setProfilePic)
            .accessor("lastLogin", &User::lastLogin, &User::setLastLogin)
            .accessor("created", &User::created, &User::setCreated)
            .accessor("emails", &User::emails, &User::setEmails)
            .accessor("networkMemberships", &User::networkMemberships, &User::setNetworkMemberships)
            .accessor("lastNetworkUserId", &User::lastNetworkUserId, &User::setLastNetworkUserId)
            .accessor("buyerAppIds", &User::buyerAppIds, &User::setBuyerAppIds)
            .accessor("bannedUntil", &User::bannedUntil, &User::setBannedUntil)
            .accessor("bannedReason", &User::bannedReason, &User::setBannedReason)
            .accessor("lastNetworkRefresh", &User::lastNetworkRefresh, &User::setLastNetworkRefresh)
            .accessor("lastProductPurchaseByAppId", &User::lastProductPurchaseByAppId,
                      &User::setLastProductPurchaseByAppId)
            .accessor("locale", &User::locale, &User::setLocale)
            .accessor("timeZoneOffset", &User::timeZoneOffset, &User::setTimeZoneOffset)
            .accessor("logins", &User::logins, &User::setLogins)
            .accessor("roles", &User::roles, &User::setRoles)
            .accessor("customProfilePic", &User::customProfilePic, &User::setCustomProfilePic)
            .accessor("numSessions", &User::numSessions, &User::setNumSessions)
            .accessor("products", &User::products, &User::setProducts)
            .accessor("appAssociations", &User::appAssociations, &User::setAppAssociations)
            .readOnly("lastLoginDate", &User::lastLoginDate)
            .readOnly("lastNetwork", &User::lastNetwork)
            .readOnly("product", &User::product)
            .build();
    return info;
}

// Never returns null: missing data gives a user with its default values.
std::shared_ptr<User> User::create(const Value& data) {
    auto user = std::make_shared<User>();
    const Value* source = &data;
    // A "user" member wins as soon as it exists. If it is null, the user stays at its defaults and
    // the outer object is not used instead.
    if (auto object = data.asObject(); object && object->has("user")) source = &object->get("user");
    if (!source->isNullish()) {
        Serialization mapper;
        mapper.copyFields(*source, Value(user));
    }
    return user;
}

std::vector<std::shared_ptr<User>> User::createList(const Value& list) {
    std::vector<std::shared_ptr<User>> users;
    auto array = list.asArray();
    if (!array) return users;
    // The key is optional, so a missing id counts as a value of its own. Ids 7, none, 7, none
    // leave two users: the first 7 and the first without an id.
    std::set<std::optional<std::string>> taken;
    for (const Value& element : array->dense) {
        auto user = create(element);
        if (!taken.insert(user->id()).second) continue;
        users.push_back(std::move(user));
    }
    return users;
}

std::optional<Date> User::lastLoginDate() const {
    if (!lastLogin_) return std::nullopt;
    return lastLogin_->time;
}

std::optional<std::string> User::lastNetwork() const {
    if (!lastLogin_) return std::nullopt;
    return lastLogin_->network();
}

// The role must match exactly, including upper and lower case.
bool User::hasRole(std::string_view role) const {
    return std::find(roles_.begin(), roles_.end(), role) != roles_.end();
}

// Keys are visited in sorted order, so if several products carry this id, the smallest key wins. A
// user without an id matches none, even if a product lacks its id too.
std::string User::product() const {
    for (const auto& [key, data] : products_) {
        if (data && data->vantId && id_ && *data->vantId == *id_) return key;
    }
    return {};
}

}  // namespace lumi
