/*
 * Maps the push and deep-link interfaces to factories that choose an implementation when they run:
 * the mobile service if its native binding is in the container, otherwise a null object. Nothing
 * is built at bind time, so the native bindings must be mapped before either interface is first
 * asked for. Both mobile services reach the container's named values through the same pair of
 * functions, which hold it weakly.
 */
#include "social/context/DeviceLinkBindings.h"

#include "core/record/Coercion.h"
#include "core/service/NullDeepLinkService.h"
#include "core/service/NullPushNotificationService.h"
#include "platform/inject/Injector.h"
#include "platform/native/firebase/IFirebase.h"
#include "platform/native/push/IPushNotifications.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/service/IEncryptedStorage.h"
#include "social/service/MobileDeepLinkService.h"
#include "social/service/MobilePushNotificationService.h"

namespace lumi {
namespace {

// The container's named values, held weakly: the services live in the container.
NamedValues namedValues(Injector& in) {
    std::weak_ptr<Injector> weak = in.weak_from_this();
    NamedValues values;
    values.read = [weak](const std::string& name) -> std::optional<std::string> {
        auto injector = weak.lock();
        if (!injector || !injector->hasValue(name)) return std::nullopt;
        // A name mapped to null reads as an empty string, while an unmapped name gives no value,
        // so a caller can tell the two apart.
        const Value v = injector->value(name);
        return v.isNullish() ? std::string() : Coercion::toText(v);
    };
    values.write = [weak](const std::string& name, const std::string& value) {
        // Once the container is gone the write is dropped without an error.
        if (auto injector = weak.lock()) injector->mapValue(name, Value(value));
    };
    return values;
}

std::shared_ptr<IPushNotificationService> makePushService(Injector& in) {
    auto push = in.hasMapping<IPushNotifications>() ? in.get<IPushNotifications>() : nullptr;
    if (!push) return std::make_shared<NullPushNotificationService>();
    // Storage is optional: without a mapping the mobile service is still made and gets a null
    // pointer.
    auto storage = in.hasMapping<IEncryptedStorage>() ? in.get<IEncryptedStorage>() : nullptr;
    return std::make_shared<MobilePushNotificationService>(makeServiceDependencies(in), std::move(push),
                                                           std::move(storage), namedValues(in));
}

std::shared_ptr<IDeepLinkService> makeDeepLinkService(Injector& in) {
    auto firebase = in.hasMapping<IFirebase>() ? in.get<IFirebase>() : nullptr;
    if (!firebase) return std::make_shared<NullDeepLinkService>();
    return std::make_shared<MobileDeepLinkService>(makeServiceDependencies(in), std::move(firebase), namedValues(in));
}

}  // namespace

void bindDeviceLinkServices(Injector& injector) {
    injector.mapSingletonFactory<IPushNotificationService>(makePushService);
    injector.mapSingletonFactory<IDeepLinkService>(makeDeepLinkService);
}

}  // namespace lumi
