/*
 * Puts together the address, headers and body of game-server requests. Both public methods add the
 * session id, when there is one, to the path first and the query after it; buildUrl stops there,
 * while buildUrlRequest goes on to the version headers, the body and the cookie. Login data and
 * the static-data version are read anew on each call, so a request reflects the state at the
 * moment it is built.
 */
#include "server/service/ServerUrlBuilder.h"

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/random/Random.h"
#include "platform/value/ByteArray.h"
#include "server/model/LoginModel.h"
#include "server/util/UrlQuery.h"

namespace lumi {
namespace {

// Parameters that are given start a query even when they hold no field, so an address built
// with parameters always says so; none (undefined or null) adds nothing.
std::string withQuery(std::string url, const Value& params) {
    if (params.isNullish()) return url;
    const FormFields pairs = fieldPairs(params);
    if (pairs.empty()) {
        // With an object that has no fields, "a/b" becomes "a/b?", while "a/b?x=1" stays as it is.
        if (url.find('?') == std::string::npos) url += '?';
        return url;
    }
    return appendQuery(std::move(url), pairs);
}

}  // namespace

ServerUrlBuilder::ServerUrlBuilder(std::shared_ptr<const LoginModel> loginModel, std::shared_ptr<ConsoleModel> log,
                                   Settings settings)
    : loginModel_(std::move(loginModel)), log_(std::move(log)), settings_(std::move(settings)) {
    // Filled in once here, so buildUrlRequest can call it unchecked; staticDataVersion may stay
    // empty and is checked there instead.
    if (!settings_.random) settings_.random = [] { return Random::uniform(); };
}

std::string ServerUrlBuilder::withSession(std::string url) const {
    if (settings_.appendSessionId && !settings_.sessionId.empty()) return appendSessionId(std::move(url), settings_.sessionId);
    return url;
}

std::string ServerUrlBuilder::buildUrl(std::string_view path, const Value& params, int) {
    std::string url = withSession(loginModel_->serverUrl + std::string(path));
    return withQuery(std::move(url), params);
}

HttpRequest ServerUrlBuilder::buildUrlRequest(std::string_view path, const Value& params, HttpMethod method,
                                              const Value& getParams, int) {
    const std::optional<std::string> dataVersion =
        settings_.staticDataVersion ? settings_.staticDataVersion() : std::nullopt;

    HttpRequest request;
    // The first four characters decide, so "https" addresses pass too; a shorter path never
    // matches and gets the server address.
    const bool absolute = path.substr(0, 4) == "http";
    request.url = withSession(absolute ? std::string(path) : loginModel_->serverUrl + std::string(path));
    request.url = withQuery(std::move(request.url), getParams);
    request.method = method;

    request.headers.push_back({std::string(CLIENT_VERSION_HEADER), settings_.appVersion});
    if (dataVersion && !dataVersion->empty()) request.headers.push_back({std::string(DATA_VERSION_HEADER), *dataVersion});

    if (const auto bytes = params.asByteArray()) {
        request.raw = HttpRawBody{bytes->bytes, "application/binary"};
        request.headers.push_back({"Content-Type", "application/binary"});
    } else if (params.isNullish()) {
        // Undefined or null params give a non-GET request the single field "r"; an object without
        // fields takes the branch below and leaves the form empty.
        if (method != HttpMethod::Get) request.form.emplace_back("r", Coercion::toText(Value(settings_.random())));
    } else {
        request.form = fieldPairs(params);
    }

    const std::optional<std::string>& sessionId = loginModel_->sessionId;
    // addPlatformCookie() is asked only once there is a non-empty id, so a cookie without an id is
    // never sent.
    if (sessionId && !sessionId->empty() && loginModel_->addPlatformCookie()) {
        request.headers.push_back({"Cookie", "JSESSIONID=" + *sessionId});
    }

    log_->logTrace(path);
    for (const HttpHeader& header : request.headers) {
        // The cookie carries the session id, which no log line may hold.
        log_->logTrace(header.name == "Cookie" ? "  Cookie" : "  " + header.name + ": " + header.value);
    }
    return request;
}

}  // namespace lumi
