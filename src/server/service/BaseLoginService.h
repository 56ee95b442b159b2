#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/service/BasePlayerService.h"
#include "server/service/LoginCollaborators.h"

namespace lumi {

class IVTGService;
class LoginData;

// What the account and social login services share. Their answers are raw text, read by the
// service itself. Neither queues: a new request replaces the one in flight, whose callbacks
// never run; each clears the service's halt before it sends. A request lost to a transport
// error ends there, its failure run once on the next frame, with no retry of its own.
//
// Every answer's status reads the session cookie: the first "set-cookie" header whose value
// names the session id hands it to the login model, and the settings spec's cookie
// platforms, when it has any, turn the explicit cookie header on or off.
//
// The login steps: the answer's "contextId" becomes the context of this login and its player
// object goes to the player service, whatever the status; a record whose status is "OK" then
// signs the player in. An answer that cannot be read is reported and fails the login, so the
// caller always hears of it.
class BaseLoginService : public BasePlayerService {
public:
    BaseLoginService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
                     LoginCollaborators collaborators);

protected:
    void requestURL(std::string path, Value data = {}, HttpMethod method = HttpMethod::Post, Value getParams = {},
                    ServiceCallback success = {}, ServiceCallback failure = {}) override;
    bool hasStandardResponse() const override { return false; }
    void onHttpResponseStatus(const HttpStatusEvent& event) override;
    void onLoadError(const HttpErrorEvent& error) override;

    // The account service whose logged-in flags a successful login sets.
    virtual IVTGService* accountService() = 0;

    // Login steps 1 and 2; the record, or none after the failure was dispatched.
    std::shared_ptr<LoginData> readLoginAnswer(const Value& raw);
    // The success steps both services share, before each one's own and the success callback.
    void signIn(const LoginData& record);
    // The record's lobby, super-wheel and segment records into the player model (an absent one
    // clears the model's) and its session start time to the statistics.
    void applyLoginRecords(const LoginData& record);
    // The answer's text (a body that came as bytes is read as UTF-8).
    static std::string answerText(const Value& raw);
    // Reads an answer as JSON; none after reporting one that is not.
    std::optional<Value> decodeJson(const std::string& text);
    // Reports a failure to read an answer through the error path.
    void reportAnswerError(const std::string& name, const std::string& message, const std::string& stack);
    // The status of the answer being handled was 2xx.
    bool answeredOk() const { return httpStatus_ >= 200 && httpStatus_ < 300; }
    // The named value now, when it is set and not empty.
    std::optional<std::string> currentValue(std::string_view name) const;

    LoginCollaborators collaborators_;

private:
    void readSessionCookie(const HttpStatusEvent& event);
    int httpStatus_ = 0;
};

}  // namespace lumi
