#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/service/IUrlBuilder.h"

namespace lumi {

class ConsoleModel;
class LoginModel;

// Makes every game-server request: the login model's server address and the path, the version
// headers, a form or raw body, and the session cookie where the login asks for it.
//
// The session id, when it goes into addresses at all, is a path parameter: it stands before
// any query, where the server looks for it. Given query parameters start a query even without
// fields ("?"); an address that holds a query already is joined with "&".
class ServerUrlBuilder : public IUrlBuilder {
public:
    static constexpr std::string_view CLIENT_VERSION_HEADER = "TZC-Client-Version";
    static constexpr std::string_view DATA_VERSION_HEADER = "TZC-Data-Version";

    struct Settings {
        // The application's version number.
        std::string appVersion;
        // A session id put into every address when appendSessionId is on (never on a device).
        std::string sessionId;
        bool appendSessionId = false;
        // The static-data version as it is now (it changes at run time); none while unknown.
        std::function<std::optional<std::string>()> staticDataVersion;
        // A uniform random number in [0, 1), for the body of a request that has none; the
        // program's uniform source when not given.
        std::function<double()> random;
    };

    ServerUrlBuilder(std::shared_ptr<const LoginModel> loginModel, std::shared_ptr<ConsoleModel> log, Settings settings);

    std::string buildUrl(std::string_view path, const Value& params = {}, int retry = 0) override;
    HttpRequest buildUrlRequest(std::string_view path, const Value& params = {}, HttpMethod method = HttpMethod::Get,
                                const Value& getParams = {}, int retry = 0) override;

private:
    std::string withSession(std::string url) const;

    std::shared_ptr<const LoginModel> loginModel_;
    std::shared_ptr<ConsoleModel> log_;
    Settings settings_;
};

}  // namespace lumi
