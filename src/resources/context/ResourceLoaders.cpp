/*
 * Builds one LoaderContext from the runtime's services and a policy trusting the listed URLs, then
 * polls it from a frame step. The step holds the context weakly, so it does not keep it alive.
 * Without an application, neither decoder nor step is set up.
 */
#include "resources/context/ResourceLoaders.h"

#include "core/context/ContextRuntime.h"
#include "platform/app/Application.h"
#include "platform/files/IWritableFolder.h"
#include "platform/loading/LoaderContext.h"
#include "platform/time/IClock.h"

namespace lumi {
namespace {

// The runtime's objects outlive the context; the loaders hold them without owning them.
template <typename T>
std::shared_ptr<T> unowned(T* object) {
    // Aliasing an empty owner gives a non-null pointer with a use count of 0: releasing it deletes
    // nothing, and a weak_ptr made from it is expired from the start.
    return object ? std::shared_ptr<T>(std::shared_ptr<void>(), object) : nullptr;
}

}  // namespace

ResourceLoaders::ResourceLoaders(const ContextRuntime& runtime, std::string_view assetUrls) {
    LoaderPolicy policy;
    std::size_t start = 0;
    // Runs of spaces yield empty pieces, which are skipped: "a  b" trusts "a" (0 to 1), skips 2 to
    // 2, then trusts "b" (3 to 4).
    while (start <= assetUrls.size()) {
        std::size_t end = assetUrls.find(' ', start);
        if (end == std::string_view::npos) end = assetUrls.size();
        if (end > start) policy.trustUrl(assetUrls.substr(start, end - start));
        start = end + 1;
    }
    LoaderContext::Services services;
    services.http = runtime.http;
    services.application = unowned<const IReadableFolder>(runtime.applicationFolder);
    services.storage = unowned<const IReadableFolder>(runtime.storageFolder);
    if (runtime.application) services.images = runtime.application->imageDecoder();
    services.clock = unowned<const IClock>(runtime.clock);
    context_ = std::make_shared<LoaderContext>(std::move(services), std::move(policy));
    if (runtime.application) {
        std::weak_ptr<LoaderContext> weak = context_;
        step_ = runtime.application->addFrameStep(FramePhase::Network, "loaders", [weak](double) {
            if (auto context = weak.lock()) context->poll();
        });
    }
}

ResourceLoaders::~ResourceLoaders() = default;

}  // namespace lumi
