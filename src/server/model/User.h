/*
 * Holds one account's data in private fields, each read through a getter and replaced through a
 * setter. Every setter passes the field, the new value and the field's name to change(), so writes
 * have one common path. Lists and maps are replaced whole, while logins and dictionaries are
 * shared objects that can also be altered from outside without passing through here. Questions
 * such as the last network or the product are computed from the fields on each call and not
 * stored.
 */
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Value.h"
#include "server/dataModel/Bindable.h"
#include "server/dataModel/Login.h"
#include "server/dataModel/LoginHistory.h"
#include "server/dataModel/PlayerEmail.h"
#include "server/dataModel/ProductData.h"

namespace lumi {

// The account as the server keeps it: names, e-mail addresses, network memberships, logins,
// ban, roles, products and app associations. Bound as a single instance; every field
// announces its changes (see Bindable). Bans and roles are carried, never acted on here.
class User : public Record, public Bindable {
    LUMI_RECORD(User)

    static constexpr std::string_view CUSTOMER_SUPPORT = "CUSTOMER_SUPPORT";
    // Like the constant above, a text to pass to hasRole(), which compares it letter for letter
    // with the held roles.
    static constexpr std::string_view ADMIN = "ADMIN";

    // A user filled by field copy from the data, or from its member "user" when it has one.
    static std::shared_ptr<User> create(const Value& data);
    // A user for each element in order, leaving out one whose id a user taken before has.
    static std::vector<std::shared_ptr<User>> createList(const Value& list);

    // The time of the last login; none without one.
    std::optional<Date> lastLoginDate() const;
    // The network of the last login ("FACEBOOK" for one without an application); none without
    // a last login.
    std::optional<std::string> lastNetwork() const;
    // False for a user without roles.
    bool hasRole(std::string_view role) const;
    // The product under which the account has this user's id; empty when none does.
    std::string product() const;

    // Returns a reference into the user, as do the other getters that return by reference. Copy
    // the value if it has to survive a later set or the user itself.
    const std::optional<std::string>& id() const { return id_; }
    // The name handed to change() is the one under which classInfo() registers the field. Keep the
    // two the same when renaming or adding a field; the other setters follow this pattern.
    void setId(std::optional<std::string> v) { change(id_, std::move(v), "id"); }
    const std::optional<std::string>& fullName() const { return fullName_; }
    void setFullName(std::optional<std::string> v) { change(fullName_, std::move(v), "fullName"); }
    const std::optional<std::string>& firstName() const { return firstName_; }
    void setFirstName(std::optional<std::string> v) { change(firstName_, std::move(v), "firstName"); }
    const std::optional<std::string>& middleName() const { return middleName_; }
    void setMiddleName(std::optional<std::string> v) { change(middleName_, std::move(v), "middleName"); }
    const std::optional<std::string>& lastName() const { return lastName_; }
    void setLastName(std::optional<std::string> v) { change(lastName_, std::move(v), "lastName"); }
    const std::optional<std::string>& profilePic() const { return profilePic_; }
    void setProfilePic(std::optional<std::string> v) { change(profilePic_, std::move(v), "profilePic"); }
    const std::shared_ptr<Login>& lastLogin() const { return lastLogin_; }
    // Also decides what lastLoginDate() and lastNetwork() return, though only "lastLogin" is named
    // here as changed. Altering the held login directly does not pass through this setter.
    void setLastLogin(std::shared_ptr<Login> v) { change(lastLogin_, std::move(v), "lastLogin"); }
    const std::optional<Date>& created() const { return created_; }
    void setCreated(std::optional<Date> v) { change(created_, std::move(v), "created"); }
    const std::vector<std::shared_ptr<PlayerEmail>>& emails() const { return emails_; }
    // To add or remove one address, copy the list, change the copy and set it; the getter gives no
    // way to change the list in place.
    void setEmails(std::vector<std::shared_ptr<PlayerEmail>> v) { change(emails_, std::move(v), "emails"); }
    // Null until set, so check it before use. The dictionary behind the pointer can be changed by
    // the caller, and such a change bypasses change().
    const std::shared_ptr<Dictionary>& networkMemberships() const { return networkMemberships_; }
    void setNetworkMemberships(std::shared_ptr<Dictionary> v) {
        change(networkMemberships_, std::move(v), "networkMemberships");
    }
    const std::optional<std::string>& lastNetworkUserId() const { return lastNetworkUserId_; }
    void setLastNetworkUserId(std::optional<std::string> v) {
        change(lastNetworkUserId_, std::move(v), "lastNetworkUserId");
    }
    const std::vector<std::string>& buyerAppIds() const { return buyerAppIds_; }
    void setBuyerAppIds(std::vector<std::string> v) { change(buyerAppIds_, std::move(v), "buyerAppIds"); }
    // None when no date is held. A date that has passed stays here until it is replaced, so
    // callers have to compare it with the current time themselves.
    const std::optional<Date>& bannedUntil() const { return bannedUntil_; }
    void setBannedUntil(std::optional<Date> v) { change(bannedUntil_, std::move(v), "bannedUntil"); }
    const std::optional<std::string>& bannedReason() const { return bannedReason_; }
    void setBannedReason(std::optional<std::string> v) { change(bannedReason_, std::move(v), "bannedReason"); }
    const std::optional<Date>& lastNetworkRefresh() const { return lastNetworkRefresh_; }
    void setLastNetworkRefresh(std::optional<Date> v) {
        change(lastNetworkRefresh_, std::move(v), "lastNetworkRefresh");
    }
    // Null until set, like the network memberships, and just as open to changes made around the
    // setter.
    const std::shared_ptr<Dictionary>& lastProductPurchaseByAppId() const { return lastProductPurchaseByAppId_; }
    void setLastProductPurchaseByAppId(std::shared_ptr<Dictionary> v) {
        change(lastProductPurchaseByAppId_, std::move(v), "lastProductPurchaseByAppId");
    }
    const std::optional<std::string>& locale() const { return locale_; }
    void setLocale(std::optional<std::string> v) { change(locale_, std::move(v), "locale"); }
    // Not a number until set. Test it with std::isnan, since comparing with NaN by equality is
    // false even for NaN itself.
    double timeZoneOffset() const { return timeZoneOffset_; }
    void setTimeZoneOffset(double v) { change(timeZoneOffset_, v, "timeZoneOffset"); }
    // Null until a history is set, which differs from a history that is set but empty.
    const std::shared_ptr<LoginHistory>& logins() const { return logins_; }
    void setLogins(std::shared_ptr<LoginHistory> v) { change(logins_, std::move(v), "logins"); }
    const std::vector<std::string>& roles() const { return roles_; }
    // The list is taken as given, with its order and any repeats; hasRole() is content with the
    // first match.
    void setRoles(std::vector<std::string> v) { change(roles_, std::move(v), "roles"); }
    bool customProfilePic() const { return customProfilePic_; }
    void setCustomProfilePic(bool v) { change(customProfilePic_, v, "customProfilePic"); }
    double numSessions() const { return numSessions_; }
    void setNumSessions(double v) { change(numSessions_, v, "numSessions"); }
    // The keys are what product() returns, and their sorted order decides which one it picks. An
    // entry may hold null, so check it before use.
    const std::map<std::string, std::shared_ptr<ProductData>>& products() const { return products_; }
    void setProducts(std::map<std::string, std::shared_ptr<ProductData>> v) {
        change(products_, std::move(v), "products");
    }
    const std::shared_ptr<Dictionary>& appAssociations() const { return appAssociations_; }
    void setAppAssociations(std::shared_ptr<Dictionary> v) { change(appAssociations_, std::move(v), "appAssociations"); }

private:
    // None until filled. createList() treats users without an id as repeats of each other, and
    // product() finds nothing for them.
    std::optional<std::string> id_;
    std::optional<std::string> fullName_;
    std::optional<std::string> firstName_;
    std::optional<std::string> middleName_;
    std::optional<std::string> lastName_;
    std::optional<std::string> profilePic_;
    // Null means no login is known; both values derived from it are then none.
    std::shared_ptr<Login> lastLogin_;
    std::optional<Date> created_;
    std::vector<std::shared_ptr<PlayerEmail>> emails_;
    std::shared_ptr<Dictionary> networkMemberships_;
    std::optional<std::string> lastNetworkUserId_;
    std::vector<std::string> buyerAppIds_;
    std::optional<Date> bannedUntil_;
    std::optional<std::string> bannedReason_;
    std::optional<Date> lastNetworkRefresh_;
    std::shared_ptr<Dictionary> lastProductPurchaseByAppId_;
    std::optional<std::string> locale_;
    // NaN marks an offset that was never given, because 0 is a valid offset.
    double timeZoneOffset_ = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<LoginHistory> logins_;
    std::vector<std::string> roles_;
    bool customProfilePic_ = false;
    // NaN keeps an unknown count apart from a count of 0. It spreads through sums, so test it
    // before calculating.
    double numSessions_ = std::numeric_limits<double>::quiet_NaN();
    std::map<std::string, std::shared_ptr<ProductData>> products_;
    // Null until set, unlike the map of products above, which starts out empty.
    std::shared_ptr<Dictionary> appAssociations_;
};

}  // namespace lumi
