/*
 * Collects the login services' collaborators from the container in one pass. Objects and named
 * texts are taken once, at the time of the call, while namedValue goes back to the container at
 * each use and so sees values bound later.
 */
#include "server/context/LoginServiceFactory.h"

#include "core/controller/IStatsController.h"
#include "core/record/Coercion.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/service/IDataParser.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/IPlayerService.h"
#include "server/service/IVTGService.h"

namespace lumi {
namespace {

// A null or undefined value becomes an empty optional instead of a text, so that callers can tell
// a missing name from a real one.
std::optional<std::string> named(Injector& in, std::string_view name) {
    const Value v = in.value(name);
    if (v.isNullish()) return std::nullopt;
    return Coercion::toText(v);
}

}  // namespace

LoginCollaborators makeLoginCollaborators(Injector& in, bool withAccountService) {
    LoginCollaborators c;
    c.parser = in.get<IDataParser>("LoginDataParser");
    c.experiments = in.get<ExperimentModel>();
    c.stats = in.get<IStatsController>();
    c.playerService = in.get<IPlayerService>();
    c.specs = in.get<IGameSpecs>();
    c.storage = in.get<IEncryptedStorage>();
    // The field keeps its default when the account service is not asked for, and the service is
    // then not requested from the container either.
    if (withAccountService) c.accountService = in.get<IVTGService>();
    c.vtgDevice = named(in, "vtgDevice");
    c.platform = named(in, "platform");
    c.subPlatform = named(in, "subPlatform");
    c.handoffTicket = named(in, "handoffTicket");
    c.crossPromoCampaign = named(in, "crossPromoCampaign");
    c.capabilities = named(in, "capabilities").value_or("");
    // Held weakly so that the stored function does not keep the container alive. Once the
    // container is gone, or while the name is unbound, the function returns an empty Value.
    std::weak_ptr<Injector> weak = in.weak_from_this();
    c.namedValue = [weak](std::string_view name) -> Value {
        auto owner = weak.lock();
        return owner && owner->hasValue(name) ? owner->value(name) : Value();
    };
    return c;
}

}  // namespace lumi
