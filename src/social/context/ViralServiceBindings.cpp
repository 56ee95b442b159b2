/*
 * Maps the Facebook and the null viral service under their own names, and the unnamed interface to
 * a selector over the two. Asking for the unnamed interface runs all three factories: the
 * selector's asks for both named services, and each of those gathers its collaborators from the
 * container. Facebook's collaborators must therefore be bound before that first use, even if the
 * player stays a guest.
 */
#include "social/context/ViralServiceBindings.h"

#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/signals/FacebookServiceSignal.h"
#include "core/signals/PendingRewardResultSignal.h"
#include "core/signals/ViralServiceRequestSentSignal.h"
#include "core/signals/ViralServiceSignal.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"
#include "social/service/FacebookViralService.h"
#include "social/service/NullViralService.h"

namespace lumi {
namespace {

// The part both services share. The null service gets just these four; its Facebook fields, specs
// and time function are left as the struct sets them.
ViralServiceCollaborators viralCollaborators(Injector& in) {
    ViralServiceCollaborators c;
    c.pendingRewardResult = in.get<PendingRewardResultSignal>();
    c.playerDataCommand = in.get<BaseSignal>("PlayerDataCommandSignal");
    c.requestResult = in.get<ViralServiceRequestSentSignal>("viral_request_result");
    c.requestsLoaded = in.get<ViralServiceSignal>("viral_requests_loaded");
    return c;
}

}  // namespace

void bindViralServices(Injector& injector) {
    injector.mapSingletonFactory<IViralService>(
        [](Injector& in) -> std::shared_ptr<IViralService> {
            ViralServiceCollaborators c = viralCollaborators(in);
            // Makes the Facebook service if it does not exist yet, which in turn needs all that
            // its own factory asks for.
            c.facebook = in.get<IFacebookService>();
            c.feedPosted = in.get<FacebookServiceSignal>("fb_feed_posted");
            c.feedCanceled = in.get<FacebookServiceSignal>("fb_feed_canceled");
            c.requestSent = in.get<FacebookServiceSignal>("fb_request_sent");
            c.requestCanceled = in.get<FacebookServiceSignal>("fb_request_canceled");
            c.appRequestsLoaded = in.get<FacebookServiceSignal>("fb_app_requests_loaded");
            const Value space = in.value("appNameSpace");
            c.appNameSpace = space.isNullish() ? std::string() : Coercion::toText(space);
            c.specs = in.get<IGameSpecs>();
            // Held weakly, so the viral service does not keep the process manager alive. Once the
            // manager is gone a time passes through unconverted: 5000 in gives 5000 out.
            std::weak_ptr<ProcessManager> clock = in.get<ProcessManager>();
            c.clientToServerTime = [clock](double ms) {
                const auto manager = clock.lock();
                return manager ? manager->clientToServerTime(ms) : ms;
            };
            return std::make_shared<FacebookViralService>(makeServiceDependencies(in), in.get<PlayerModel>(), std::move(c));
        },
        FacebookViralService::NAME);
    injector.mapSingletonFactory<IViralService>(
        [](Injector& in) -> std::shared_ptr<IViralService> {
            return std::make_shared<NullViralService>(makeServiceDependencies(in), viralCollaborators(in));
        },
        NullViralService::NAME);
    // The mapping without a name is separate from the two named ones, so the gets inside this
    // factory reach the services and not the selector itself.
    injector.mapSingletonFactory<IViralService>([](Injector& in) -> std::shared_ptr<IViralService> {
        return std::make_shared<ViralServiceSelector>(in.get<IViralService>(FacebookViralService::NAME),
                                                      in.get<IViralService>(NullViralService::NAME));
    });
}

}  // namespace lumi
