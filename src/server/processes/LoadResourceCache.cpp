/*
 * Runs up to two manifest loads in sequence, each skipped when the version recorded in the cache
 * already matches. The application manifest comes first and leads into checkUploaded(), which
 * handles the uploaded one and ends in finish(). Each callback locks a weak reference before
 * touching the step, so an answer that arrives after the step has gone does nothing. One field
 * holds the path of the manifest in use, so it must be released before the next is requested.
 */
#include "server/processes/LoadResourceCache.h"

#include "core/record/Coercion.h"
#include "core/service/IResourceCache.h"
#include "core/service/IResourceManager.h"
#include "core/util/DeviceProfile.h"
#include "core/util/VersionUtil.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

std::string textOf(const Value& v) { return v.isNullish() ? std::string() : Coercion::toText(v); }

}  // namespace

LoadResourceCache::LoadResourceCache() {
    // The device profile as it stands when the step is made.
    const DeviceProfile* profile = DeviceProfile::current();
    profileName_ = profile ? profile->name() : std::string();
    useBundles_ = DeviceProfile::useBundles();
}

void LoadResourceCache::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(cache_);
    injector.fill(resources_);
    appVersion_ = textOf(injector.value("appVersion"));
}

std::string LoadResourceCache::staticDataVersion() const {
    // Read at the moment of use: the version refresh may have replaced it.
    auto injector = injector_.lock();
    const std::string version = injector ? textOf(injector->value("staticDataVersion")) : std::string();
    // With no version known the uploaded path becomes "Amf/Uploaded/1/<profile>/Manifest.json".
    return version.empty() ? "1" : version;
}

void LoadResourceCache::onReady() {
    if (!useBundles_ || !cache_ || !resources_) {
        dispatchComplete();
        return;
    }
    const auto& recorded = cache_->version();
    // An empty record counts as a mismatch, so a fresh cache loads the manifest.
    if (recorded && VersionUtil::compare(*recorded, appVersion_) == 0) {
        checkUploaded();
        return;
    }
    const std::string path = "Amf/" + profileName_ + "/Manifest.json";
    heldManifest_ = path;
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    resources_->loadResource(
        path, ResourceKind::Json,
        [self, this](const Value& manifest) {
            auto keep = self.lock();
            if (!keep) return;
            cache_->setVersion(appVersion_);
            auto next = [self, this] {
                if (auto keep = self.lock()) checkUploaded();
            };
            // The same callback serves both outcomes, so the uploaded check follows whichever one
            // the cache calls.
            cache_->load(manifest, next, next);
        },
        [self, this] {
            if (auto keep = self.lock()) finish();
        });
}

void LoadResourceCache::checkUploaded() {
    // Gives back the application manifest, if one was loaded, before heldManifest_ takes the
    // uploaded path.
    release();
    const std::string version = staticDataVersion();
    const auto& recorded = cache_->staticDataVersion();
    if (recorded && *recorded == version) {
        finish();
        return;
    }
    const std::string path = "Amf/Uploaded/" + version + "/" + profileName_ + "/Manifest.json";
    heldManifest_ = path;
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    resources_->loadResource(
        path, ResourceKind::Json,
        [self, this, version](const Value& manifest) {
            auto keep = self.lock();
            if (!keep) return;
            cache_->setStaticDataVersion(version);
            auto done = [self, this] {
                if (auto keep = self.lock()) finish();
            };
            cache_->update(manifest, done, done);
        },
        [self, this] {
            if (auto keep = self.lock()) finish();
        });
}

void LoadResourceCache::release() {
    // A held path implies a resource manager, since onReady() returns early without one; clearing
    // it makes a second call harmless.
    if (!heldManifest_) return;
    resources_->unloadResource(*heldManifest_, ResourceKind::Json);
    heldManifest_.reset();
}

void LoadResourceCache::finish() {
    release();
    dispatchComplete();
}

}  // namespace lumi
