/*
 * Carries a login from request to signed-in state. The session cookie is taken as soon as the
 * status arrives, before the body is decoded. readLoginAnswer then turns the body into a LoginData
 * record, or runs the failure callback, and signIn and applyLoginRecords spread such a record over
 * the models. Most collaborators are optional and their steps are skipped when absent.
 */
#include "server/service/BaseLoginService.h"

#include <cctype>
#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "server/dataModel/LoginData.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "server/service/IDataParser.h"
#include "server/service/IPlayerService.h"
#include "server/service/IVTGService.h"
#include "server/service/LoginDataParser.h"
#include "server/service/ServiceRegistry.h"
#include "server/model/PlayerModel.h"

namespace lumi {
namespace {

// Only the text is lowered, so the part must be given in lower case.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(part) != std::string::npos;
}

// The settings spec's list of cookie platforms: none when the store is not ready, or the spec
// or the list does not exist; a null list when the spec has the field but no list in it.
std::optional<std::optional<std::vector<std::string>>> cookiePlatforms(IGameSpecs* specs) {
    // The two layers of optional keep two cases apart: an empty outer one means there is nothing
    // to check against, while an empty inner one means the field exists without a list, which is
    // still passed on to the check.
    if (!specs || !specs->isReady()) return std::nullopt;
    const std::shared_ptr<BaseSpec> settings = specs->getSpec("GameSettings", 1);
    if (!settings) return std::nullopt;
    // ownFields covers one class, so the walk climbs the superclasses; the readable field nearest
    // to the actual class wins.
    for (const ClassInfo* cls = &settings->reflectedClass(); cls; cls = cls->superclass()) {
        for (const FieldInfo& field : cls->ownFields()) {
            if (field.name != "setCookiePlatforms" || !field.readable || !field.get) continue;
            const auto list = field.get(*settings).asArray();
            if (!list) return std::optional<std::vector<std::string>>();
            std::vector<std::string> platforms;
            for (const Value& v : list->dense) platforms.push_back(Coercion::toText(v));
            return std::optional<std::vector<std::string>>(std::move(platforms));
        }
    }
    return std::nullopt;
}

}  // namespace

BaseLoginService::BaseLoginService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
                                   LoginCollaborators collaborators)
    : BasePlayerService(std::move(dependencies), std::move(playerModel)), collaborators_(std::move(collaborators)) {
    // readLoginAnswer uses the parser without a null test and relies on this default.
    if (!collaborators_.parser) collaborators_.parser = std::make_shared<LoginDataParser>();
}

void BaseLoginService::requestURL(std::string path, Value data, HttpMethod method, Value getParams,
                                  ServiceCallback success, ServiceCallback failure) {
    // A halt left by an earlier failure never blocks a login.
    halt = false;
    BasePlayerService::requestURL(std::move(path), std::move(data), method, std::move(getParams), std::move(success),
                                  std::move(failure));
}

// The status and cookie are stored before the base class handles the event, so they are already in
// place for whatever that handling sets off.
void BaseLoginService::onHttpResponseStatus(const HttpStatusEvent& event) {
    httpStatus_ = event.status;
    readSessionCookie(event);
    BasePlayerService::onHttpResponseStatus(event);
}

void BaseLoginService::readSessionCookie(const HttpStatusEvent& event) {
    for (const std::string& cookie : event.headers.setCookies()) {
        // The first cookie that mentions the session id is used and the rest are ignored;
        // "JSESSIONID=abc" matches as well as the lower-case form.
        if (!containsIgnoringCase(cookie, "jsessionid")) continue;
        LoginModel& login = *dependencies().loginModel;
        login.parseSessionIdFromCookie(cookie);
        if (const auto platforms = cookiePlatforms(collaborators_.specs.get())) {
            // The pointer is null when the settings hold no list, and otherwise points into the
            // local result, so it is valid only during this call. A platform that is not set is
            // passed as empty text.
            login.checkCookiePlatform(*platforms ? &**platforms : nullptr, collaborators_.platform.value_or(""));
        }
        return;
    }
}

void BaseLoginService::onLoadError(const HttpErrorEvent& error) {
    dependencies().log->logError("Login service load error: request \"" + getCurrentRequestBase() + "\", " +
                                 std::to_string(error.number) + ", " + error.text);
    // The request ends here: its failure runs once and nothing sends it again.
    dispatchFailure();
    resetCurrentRequest();
}

// A value that is neither text nor bytes gives empty text, which goes on to the JSON parser like
// any other answer.
std::string BaseLoginService::answerText(const Value& raw) {
    if (const auto text = raw.asString()) return std::string(*text);
    if (const auto bytes = raw.asByteArray()) return std::string(bytes->view());
    return std::string();
}

// No lookup function, a nullish value and empty text all give nullopt, so a returned value has at
// least one character.
std::optional<std::string> BaseLoginService::currentValue(std::string_view name) const {
    if (!collaborators_.namedValue) return std::nullopt;
    const Value v = collaborators_.namedValue(name);
    if (v.isNullish()) return std::nullopt;
    std::string text = Coercion::toText(v);
    if (text.empty()) return std::nullopt;
    return text;
}

void BaseLoginService::reportAnswerError(const std::string& name, const std::string& message, const std::string& stack) {
    auto details = Object::make();
    details->set("service", Value(qualifiedClassName()));
    details->set("request", Value(getCurrentRequestBase()));
    dependencies().errors->reportClientError(name, message, stack, ErrorManager::getConsoleTrace(dependencies().log.get()),
                                             Value(details));
}

// An empty optional means the text could not be parsed and the error was reported. A JSON null is
// a successful parse and comes back as an optional that holds a null value.
std::optional<Value> BaseLoginService::decodeJson(const std::string& text) {
    json::ParseResult parsed = json::parse(text);
    if (!parsed.ok()) {
        reportAnswerError("SyntaxError", parsed.error->message + " JSON parse error", "");
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// Parse and mapping errors are reported and then meet in the one test for a missing record, so the
// failure callback is dispatched from a single place. On that path the context id and player data
// are left untouched.
std::shared_ptr<LoginData> BaseLoginService::readLoginAnswer(const Value& raw) {
    const std::string text = answerText(raw);
    std::shared_ptr<LoginData> record;
    std::optional<Value> decoded = decodeJson(text);
    if (decoded) {
        try {
            const auto list = collaborators_.parser->parseData(*decoded);
            // Only the first parsed entry counts. If it is not a LoginData the cast gives null,
            // and the answer fails just as an empty list does.
            if (!list.empty()) record = std::dynamic_pointer_cast<LoginData>(list.front());
        } catch (const Error& e) {
            // Error is caught ahead of std::exception because it carries a name and stack for the
            // report; the general handler has only the message.
            reportAnswerError(e.name(), std::string(e.what()) + " login answer mapping error", e.stack());
        } catch (const std::exception& e) {
            reportAnswerError("Error", std::string(e.what()) + " login answer mapping error", "");
        }
    }
    if (!record) {
        // Start-up and relogin wait for one of the two callbacks: an unreadable answer fails.
        dispatchFailure();
        return nullptr;
    }
    // A record exists only if decoding succeeded, so the optional can be dereferenced here without
    // another test.
    const Value& contextId = (*decoded)["contextId"];
    if (!contextId.isNullish()) dependencies().registry->contextId = Coercion::toText(contextId);
    if ((*decoded)["player"].asObject() && collaborators_.playerService) {
        // A copy of its own, made of plain objects and lists, read again from the text.
        collaborators_.playerService->setPlayerDataFromLogin(json::parse(text).value);
    }
    return record;
}

// The player model and the login model receive the same user id and must stay in step. The player
// model may be absent, but the login model is required. A record without tags leaves the
// experiments as they were.
void BaseLoginService::signIn(const LoginData& record) {
    if (IVTGService* account = accountService()) {
        account->setIsLoggedIn(true);
        account->setLoggedInThisGameLoad(true);
    }
    if (playerModel()) playerModel()->setPlayerId(record.userId);
    dependencies().loginModel->userId = record.userId;
    if (collaborators_.experiments && record.tags) collaborators_.experiments->setTags(*record.tags);
}

void BaseLoginService::applyLoginRecords(const LoginData& record) {
    if (playerModel()) {
        playerModel()->setLobbyData(record.lobbyData);
        playerModel()->setSuperWheelSettings(record.superWheelSettings);
        playerModel()->setSegmentData(record.segmentData);
    }
    // NaN counts as no start time, and the stats controller then keeps the one it has. NaN is
    // unequal even to itself, so it takes std::isnan to detect it.
    if (collaborators_.stats && !std::isnan(record.sessionStartTime)) {
        collaborators_.stats->setStartTime(record.sessionStartTime);
    }
}

}  // namespace lumi
