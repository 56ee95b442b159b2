/*
 * Requests one bundle item, of one or two urls, from the resource manager and tells the bundle how
 * it ended. load() registers the item with the bundle, then reports at once if the resource is
 * already settled, or waits for its signals. settled_ lets only the first outcome through, and
 * failed() gives back what load() took.
 */
#include "resources/resources/MultiUrlResourceLoader.h"

#include "core/error/IErrorReporter.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"

namespace lumi {

std::shared_ptr<IResource> MultiUrlResourceLoader::load() {
    auto manager = manager_.lock();
    auto bundle = bundle_.lock();
    if (!manager || !bundle || !item_ || !type_ || stopped()) return nullptr;
    // Keeps this loader alive during the calls below; the handlers capture it too, so it lasts
    // while they wait.
    const auto keep = shared_from_this();
    const std::optional<std::string_view> url1 =
        item_->url1 ? std::optional<std::string_view>(*item_->url1) : std::nullopt;
    std::shared_ptr<IResource> resource;
    try {
        resource = manager->loadMultiUrlResource(item_->url0, url1, *type_, item_->properties, item_->onLoaded,
                                                 item_->onFailed, item_->decorate, item_->priority);
    } catch (...) {
        // Content of a loaded data bundle that cannot be converted: nothing was registered and
        // no reference taken; the item fails here instead of stalling the bundle.
        item_->decorate = false;
        manager->errors().onUncaughtError(std::current_exception());
        bundle->itemFailed(*type_, name_);
        return nullptr;
    }
    if (!resource) return nullptr;
    // The hold comes before the outcome is looked at, because failed() releases it.
    item_->requested = true;
    bundle->holdItem(*item_, name_);
    bundle->insertResourceItem(*type_, name_, resource);
    // Failure is tested first: a failed picture can also count as complete and would otherwise be
    // reported as loaded.
    if (resource->didFail()) {
        failed(resource);
    } else if (resource->isLoaded()) {
        settled_ = true;
        bundle->onLoaded(resource);
    } else {
        resource->onLoadComplete().addOnce([self = keep](const std::shared_ptr<IResource>& r) {
            // A picture that failed still completes, with its placeholder: its failure told.
            if (self->settled_) return;
            self->settled_ = true;
            auto b = self->bundle_.lock();
            if (b && !self->stopped()) b->onLoaded(r);
        });
        resource->onLoadFailed().addOnce([self = keep](const std::shared_ptr<IResource>& r) { self->failed(r); });
    }
    item_->decorate = false;
    return resource;
}

void MultiUrlResourceLoader::failed(const std::shared_ptr<IResource>&) {
    if (settled_) return;
    // Set before the stop test, so a loader stopped by now stays settled and reports nothing
    // later.
    settled_ = true;
    if (stopped()) return;
    auto manager = manager_.lock();
    auto bundle = bundle_.lock();
    if (!bundle || !item_ || !type_) return;
    const auto keep = shared_from_this();
    const std::optional<std::string_view> url1 =
        item_->url1 ? std::optional<std::string_view>(*item_->url1) : std::nullopt;
    // Undoes the manager's load with the same urls and type; if the manager is gone, the bundle is
    // still told.
    if (manager) manager->unloadMultiUrlResource(item_->url0, url1, *type_);
    bundle->releaseHeldItem(*item_, name_);
    // Told last, once the resource and the hold have been given back.
    bundle->itemFailed(*type_, name_);
}

}  // namespace lumi
