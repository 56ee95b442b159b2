#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class ExperimentModel;
class IDataParser;
class IEncryptedStorage;
class IGameSpecs;
class IPlayerService;
class IStatsController;
class IVTGService;

// What the account and social login services are built with beyond a service's own
// collaborators. Any of them may be missing; what it would do is then left out.
struct LoginCollaborators {
    // The login answer's reader; none: a LoginDataParser.
    std::shared_ptr<IDataParser> parser;
    std::shared_ptr<ExperimentModel> experiments;
    std::shared_ptr<IStatsController> stats;
    // Applies the login answer's player object.
    std::shared_ptr<IPlayerService> playerService;
    // Read for the settings spec's cookie platforms.
    std::shared_ptr<IGameSpecs> specs;
    // The account service's credentials on the device.
    std::shared_ptr<IEncryptedStorage> storage;
    // The social login service sets the account service's logged-in flags.
    std::shared_ptr<IVTGService> accountService;

    // Named values, as they stood when the service was made.
    std::optional<std::string> vtgDevice;
    std::optional<std::string> platform;     // "ANDROID" or "IOS"
    std::optional<std::string> subPlatform;  // "GOOGLE_PLAY"
    std::optional<std::string> handoffTicket;
    std::optional<std::string> crossPromoCampaign;
    // The runtime's description of the device and its capabilities.
    std::string capabilities;
    // A named value as it stands now (undefined when not mapped): "kxSrc" and "adid" are read
    // at each request.
    std::function<Value(std::string_view name)> namedValue;
};

}  // namespace lumi
