/*
 * Sets up the account service and the login service on top of the player service bed, so that all
 * three share one transport, one player model and one set of clocks. A test changes the named
 * values, calls remake() to build services that start from them, scripts answers, and then checks
 * the storage or the events of the base bed.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "server/service/EncryptedStorage.h"
#include "server/service/LoginService.h"
#include "server/service/VTGService.h"
#include "server/util/LocalStorage.h"
#include "src/server/support/PlayerServiceBed.h"
#include "support/FakeEncryptedByteStore.h"

namespace lumi::testing {

constexpr const char* kCapabilities = "OS=Linux%206.1&R=1280x720&DP=96&V=1.0";
constexpr const char* kDevice = "dev-0123456789abcdef";

// The account and social login services over the scripted transport, with the real player
// service of PlayerServiceBed, an encrypted store over bytes in memory, the fixture's
// experiment model and spec store, recorded statistics, and named values a test may change.
class LoginServiceBed : public PlayerServiceBed {
public:
    // The values are filled in before remake(), which reads them while it builds the services.
    LoginServiceBed() {
        values["vtgDevice"] = Value(kDevice);
        values["platform"] = Value("ANDROID");
        values["subPlatform"] = Value("GOOGLE_PLAY");
        remake();
    }

    // Makes both services again from the named values as they stand.
    void remake() {
        // Both old services are released before new ones are made. The account service comes first
        // because the login service receives it as a collaborator; it gets a null account service
        // itself.
        loginService.reset();
        vtg.reset();
        vtg = std::make_shared<VTGService>(dependencies(), player, collaborators(nullptr));
        loginService = std::make_shared<LoginService>(dependencies(), player, collaborators(vtg));
    }

    // Hides the base bed's collaborators() without arguments, which has already run in the base
    // constructor, so service is set by now.
    LoginCollaborators collaborators(std::shared_ptr<IVTGService> account) {
        LoginCollaborators c;
        c.experiments = models.experiments;
        c.stats = stats;
        // A shared_ptr with an empty owner: it points at the object without keeping it alive. The
        // bed owns the player service and the spec store, so a login service must not be used
        // after the bed is gone.
        c.playerService = std::shared_ptr<IPlayerService>(std::shared_ptr<void>(), service.get());
        c.specs = std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &models.specs);
        c.storage = storage;
        c.accountService = std::move(account);
        // Read once, when the collaborators are made; a missing value and a nullish one both give
        // no text. namedValue below looks into the map at each call instead, so it sees later
        // changes without remake().
        auto text = [this](const char* name) -> std::optional<std::string> {
            const auto found = values.find(name);
            if (found == values.end() || found->second.isNullish()) return std::nullopt;
            return Coercion::toText(found->second);
        };
        c.vtgDevice = text("vtgDevice");
        c.platform = text("platform");
        c.subPlatform = text("subPlatform");
        c.handoffTicket = text("handoffTicket");
        c.crossPromoCampaign = text("crossPromoCampaign");
        c.capabilities = kCapabilities;
        c.namedValue = [this](std::string_view name) {
            const auto found = values.find(std::string(name));
            return found == values.end() ? Value() : found->second;
        };
        return c;
    }

    std::optional<std::string> stored(std::string_view key) { return storage->getString(key); }
    // Writes to the byte store underneath, while stored() reads through the storage on top of it.
    void store(std::string_view key, const std::string& text) { bytes->putText(std::string(key), text); }

    void answerLogin(std::string body, std::vector<HttpHeader> headers = {}) {
        FakeHttpAnswer answer;
        answer.headers = std::move(headers);
        answer.headers.push_back({"Content-Type", "text/plain"});
        answer.body = std::move(body);
        transport->script(std::move(answer));
    }

    std::map<std::string, Value> values;
    std::shared_ptr<FakeEncryptedByteStore> bytes = std::make_shared<FakeEncryptedByteStore>();
    std::shared_ptr<EncryptedStorage> storage = std::make_shared<EncryptedStorage>(bytes);
    std::shared_ptr<VTGService> vtg;
    std::shared_ptr<LoginService> loginService;
};

}  // namespace lumi::testing
