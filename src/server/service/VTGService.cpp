/*
 * Sends the account requests and handles their answers. Each public request method fills an Object
 * with fields and hands it to requestURL; answers come back through handleLoadComplete, which
 * picks the branch by the request's path. The account id and the one-time token live both in
 * members and in the device storage, and login() reads the stored copies first. A successful login
 * or guest creation ends by requesting the token for the login after it.
 */
#include "server/service/VTGService.h"

#include <cctype>
#include <cmath>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/util/Nop.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/dataModel/CreateUserResponse.h"
#include "server/dataModel/LoginData.h"
#include "server/model/LoginModel.h"
#include "server/serialization/Serialization.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/LocalStorage.h"

namespace lumi {
namespace {

// Works byte by byte. The cast to unsigned char is needed because std::tolower has undefined
// behaviour for negative values, which a plain char can hold for non-ASCII bytes.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isSet(const std::optional<std::string>& text) { return text && !text->empty(); }

// Decides whether an account id is worth storing. Empty text is refused before the conversion, so
// the result does not depend on what number an empty text would give.
bool readsAsNumber(const std::optional<std::string>& text) {
    return isSet(text) && !std::isnan(Coercion::textToNumber(*text));
}

// Runs the callback synchronously with no arguments, so a caller hears of the failure before
// login() returns. The emptiness test matters because calling an empty std::function throws.
void callNow(const ServiceCallback& fn) {
    if (fn && !isNop(fn)) UncaughtErrors::runGuarded([&] { fn({}); });
}

}  // namespace

VTGService::VTGService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
                       LoginCollaborators collaborators)
    : BaseLoginService(std::move(dependencies), std::move(playerModel), std::move(collaborators)) {
    // Reads the base class's collaborators_, since the constructor's parameter has already been
    // moved from. With platform "IOS" and no sub-platform the result is
    // "?vtg_source=ios&flashInfo=" followed by the capabilities; only the platform is lower-cased.
    platformQuery_ = "?vtg_source=" + lowerCase(collaborators_.platform.value_or(""));
    if (isSet(collaborators_.subPlatform)) platformQuery_ += "&subplatform=" + *collaborators_.subPlatform;
    platformQuery_ += "&flashInfo=" + collaborators_.capabilities;
}

// ---- requests ------------------------------------------------------------------------------

void VTGService::requestCreationToken(ServiceCallback success, ServiceCallback failure) {
    // The token is not kept here: handleLoadComplete passes it to success as its single argument,
    // and the caller hands it on to one of the account creation methods.
    requestURL(CREATION_TOKEN_REQUEST, {}, HttpMethod::Post, {}, std::move(success), std::move(failure));
}

void VTGService::requestLoginToken(ServiceCallback success, ServiceCallback failure) {
    // Unlike the creation token, this one is stored by handleLoadComplete, and success is called
    // without arguments.
    requestURL(LOGIN_TOKEN_REQUEST, {}, HttpMethod::Post, {}, std::move(success), std::move(failure));
}

void VTGService::reportSource(const Value& data) { requestURL("common/setSessionSource", data); }

void VTGService::createGuestUserAccount(const std::string& createToken, const std::string& firstName,
                                        std::optional<std::string> vtgDevice, ServiceCallback success,
                                        ServiceCallback failure) {
    auto fields = Object::make();
    fields->set("createToken", Value(createToken));
    fields->set("firstName", Value(firstName));
    // A device id given by the caller wins over the one the service was built with.
    const std::optional<std::string> device = vtgDevice ? vtgDevice : collaborators_.vtgDevice;
    // Without any device id the field stays out: a made-up one would bind every such guest to
    // one account.
    if (device) fields->set("vtgDevice", Value(*device));
    if (const auto source = currentValue("kxSrc")) fields->set("kxSrc", Value(*source));
    if (const auto adid = currentValue("adid")) fields->set("adid", Value(*adid));
    requestURL(std::string(CREATE_GUEST_REQUEST) + platformQuery_, Value(fields), HttpMethod::Post, {}, std::move(success),
               std::move(failure));
}

void VTGService::createUserAccount(const std::string& createToken, const std::string& name, const std::string& email,
                                   const std::string& password, bool optIn) {
    // The lower-cased address is kept because the creation answer is not a login: loginAnswer
    // writes email_ to the storage later.
    userName_ = name;
    email_ = lowerCase(email);
    password_ = password;
    auto fields = Object::make();
    fields->set("createToken", Value(createToken));
    fields->set("name", Value(name));
    fields->set("email", Value(*email_));
    fields->set("password", Value(password));
    fields->set("optIn", Value(optIn));
    addHandoffFields(*fields);
    requestURL(std::string(CREATE_REQUEST) + platformQuery_, Value(fields));
}

void VTGService::verifyCode(const std::string& vantId, const std::string& code) {
    auto fields = Object::make();
    fields->set("vantId", Value(vantId));
    fields->set("code", Value(code));
    requestURL("user/verify", Value(fields));
}

void VTGService::resendVerifyCode(const std::string& vantId) {
    auto fields = Object::make();
    fields->set("vantId", Value(vantId));
    requestURL("user/reverify", Value(fields));
}

void VTGService::forgotPassword(const std::string& email) {
    auto fields = Object::make();
    fields->set("email", Value(lowerCase(email)));
    requestURL("user/resetpassword", Value(fields));
}

void VTGService::setIdentity(const std::string& firstName, const std::string& pictureUrl) {
    auto fields = Object::make();
    fields->set("firstName", Value(firstName));
    fields->set("profilePic", Value(pictureUrl));
    requestURL("user/setidentity", Value(fields));
}

// Reads the id from the storage, not from accountId_, and sends nothing without one. The answer is
// only logged and changes no login state.
void VTGService::loginStatus() {
    const std::optional<std::string> stored =
        collaborators_.storage ? collaborators_.storage->getString(LocalStorage::VANT_ID_KEY) : std::nullopt;
    if (!isSet(stored)) return;
    auto fields = Object::make();
    fields->set("vantId", Value(*stored));
    requestURL(STATUS_REQUEST, Value(fields));
}

// Overwrites both members even when the storage has no value, so a missing entry clears the copy
// in memory. Without a storage the members stay as they are.
void VTGService::reloadCredentials() {
    if (!collaborators_.storage) return;
    accountId_ = collaborators_.storage->getString(LocalStorage::VANT_ID_KEY);
    loginToken_ = collaborators_.storage->getString(LocalStorage::LOGIN_TOKEN_KEY);
}

void VTGService::login(std::optional<std::string> email, std::optional<std::string> password, ServiceCallback success,
                       ServiceCallback failure) {
    reloadCredentials();
    auto fields = Object::make();
    // The first complete pair wins, and a password goes before a stored token. For example,
    // login() without arguments, with id "123" and a token stored, falls through to the last pair;
    // an email alone is paired with the token, a password alone with the id.
    if (isSet(email) && isSet(password)) {
        fields->set("email", Value(lowerCase(*email)));
        fields->set("vantPw", Value(*password));
    } else if (isSet(accountId_) && isSet(password)) {
        fields->set("vantId", Value(*accountId_));
        fields->set("vantPw", Value(*password));
    } else if (isSet(email) && isSet(loginToken_)) {
        fields->set("email", Value(lowerCase(*email)));
        fields->set("vantOtl", Value(*loginToken_));
    } else if (isSet(accountId_) && isSet(loginToken_)) {
        fields->set("vantId", Value(*accountId_));
        fields->set("vantOtl", Value(*loginToken_));
    } else {
        // An account id alone proves nothing: no login goes out without a secret.
        if (isSet(accountId_)) DebugTrace::write("VTGService login: no one-time token is stored with the account id; not sent");
        callNow(failure);
        return;
    }
    addHandoffFields(*fields);
    requestURL(std::string(LOGIN_REQUEST) + platformQuery_, Value(fields), HttpMethod::Post, {}, std::move(success),
               std::move(failure));
}

// Both fields go out together or not at all: without a ticket the campaign is left out too, and
// with a ticket a missing campaign is sent as empty text.
void VTGService::addHandoffFields(Object& fields) const {
    if (!isSet(collaborators_.handoffTicket)) return;
    fields.set("handoff_ticket", Value(*collaborators_.handoffTicket));
    fields.set("cp_campaign", Value(collaborators_.crossPromoCampaign.value_or("")));
}

// Refreshes accountId_ from the storage as a side effect, which is why the method is not const.
bool VTGService::hasVantId() {
    if (collaborators_.storage) accountId_ = collaborators_.storage->getString(LocalStorage::VANT_ID_KEY);
    return isSet(accountId_);
}

// Memory and storage are both cleared, because login() and hasVantId() would otherwise read the
// old values back. The flag for a login during this game load is kept.
void VTGService::clearStoredLogin() {
    accountId_.reset();
    loginToken_.reset();
    email_.reset();
    userName_.reset();
    password_.reset();
    loggedIn_ = false;
    if (collaborators_.storage) collaborators_.storage->clearForLogin();
}

// An id that does not read as a number stays in memory only, until the next read from the storage
// replaces it. An absent id empties the member but leaves the stored id alone.
void VTGService::takeAccountId(const std::optional<std::string>& id) {
    accountId_ = id;
    if (readsAsNumber(id) && collaborators_.storage) collaborators_.storage->setString(LocalStorage::VANT_ID_KEY, *id);
}

// ---- answers -------------------------------------------------------------------------------

void VTGService::handleLoadComplete(const Value& decoded) {
    // Three requests are sent with platformQuery_ appended, so the branches below rely on this
    // being the bare path. Paths without a branch, such as "user/verify", need no handling here.
    const std::string request = getCurrentRequestBase();
    if (request == CREATION_TOKEN_REQUEST || request == LOGIN_TOKEN_REQUEST) {
        // An error page is not a token.
        if (!answeredOk()) {
            dispatchFailure();
            return;
        }
        const std::string token = answerText(decoded);
        if (request == CREATION_TOKEN_REQUEST) {
            dispatchSuccess({Value(token)});
            return;
        }
        // The token is stored before success is dispatched, so a callback that calls login() at
        // once reloads the new token, not the previous one.
        loginToken_ = token;
        if (collaborators_.storage) collaborators_.storage->setString(LocalStorage::LOGIN_TOKEN_KEY, token);
        dispatchSuccess();
    } else if (request == CREATE_REQUEST) {
        createAnswer(answerText(decoded));
    } else if (request == STATUS_REQUEST) {
        if (const auto answer = decodeJson(answerText(decoded))) {
            const Value& status = (*answer)["userStatus"];
            if (status.isString()) dependencies().log->logDebug("VTGService user status: " + Coercion::toText(status));
        }
    } else if (request == CREATE_GUEST_REQUEST) {
        // A guest whatever the answer says.
        dependencies().loginModel->setSn(std::string(LoginModel::SN_GUEST));
        loginAnswer(decoded);
    } else if (request == LOGIN_REQUEST) {
        loginAnswer(decoded);
    }
}

// Text that does not decode changes nothing. Only an explicit fail status is refused; an answer
// without a status still has its id taken.
void VTGService::createAnswer(const std::string& text) {
    const std::optional<Value> answer = decodeJson(text);
    if (!answer) return;
    std::shared_ptr<CreateUserResponse> response;
    try {
        Serialization mapper(false, true);
        response = std::make_shared<CreateUserResponse>();
        mapper.copyFields(*answer, Value(response));
    } catch (const Error& e) {
        // Error has its own handler so that its name and stack reach the report; a plain
        // std::exception offers neither.
        reportAnswerError(e.name(), std::string(e.what()) + " account creation mapping error", e.stack());
        return;
    } catch (const std::exception& e) {
        reportAnswerError("Error", std::string(e.what()) + " account creation mapping error", "");
        return;
    }
    if (response->status == std::optional<std::string>(FAIL_STATUS)) {
        dependencies().log->logError(text);
        return;
    }
    takeAccountId(response->vantId);
}

void VTGService::loginAnswer(const Value& raw) {
    const std::shared_ptr<LoginData> record = readLoginAnswer(raw);
    if (!record) return;
    // Stricter than the account creation: a record without a status also counts as a failed login.
    if (record->status != std::optional<std::string>(OK_STATUS)) {
        loggedIn_ = false;
        dispatchFailure();
        return;
    }
    signIn(*record);
    takeAccountId(record->userId);
    if (collaborators_.storage) collaborators_.storage->setString(LocalStorage::EMAIL_KEY, email_);
    // Every account of this service is a guest of the social network.
    dependencies().loginModel->setSn(std::string(LoginModel::SN_GUEST));
    // The records are applied before success is dispatched, so the callback already sees the new
    // state.
    applyLoginRecords(*record);
    dispatchSuccess();
    // The next login's secret. Its own outcome reaches no caller, and a failure of it restarts
    // nothing.
    requestLoginToken({}, [](const std::vector<Value>&) {});
}

}  // namespace lumi
