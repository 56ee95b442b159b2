#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/service/IResourceCache.h"
#include "platform/loading/LoaderLocation.h"
#include "resources/resources/LocalManifest.h"
#include "resources/resources/RemoteManifest.h"

namespace lumi {

class BaseProcessManager;
class DelayedCall;
class IReadableFolder;
class IWritableFolder;

// The device's bundle cache. It keeps downloaded data bundles in the storage folder and, per
// bundle, decides from three manifests whether the copy on the device is current: the one
// shipped in the application folder, the asset server's for this application version (with
// the uploaded bundles of the static-data version over it, both in memory only), and its own
// in the storage folder ("Amf/" + profile + "/Manifest.json" in both folders).
//
// A name of the uploaded manifest loads from the uploaded folder of the static-data version and
// is compared with the uploaded digest; any other name loads from the profile's folder against
// the asset server's digest. Each update replaces the previous one's names. Downloaded bytes
// are written only when they came from the url the cache loads the name from when they arrive,
// under that url and with that folder's digest.
//
// Nothing is ever deleted from storage: a bundle that leaves the asset server's manifest loses
// its entry and keeps its file. Digests are compared as texts; none is ever computed.
//
// It is enabled once a manifest has been read at the first load; without one it stays
// disabled for the run (nothing served, nothing written), though a later load still writes a
// manifest that enables it at the next start. File reads and writes are synchronous; a failed
// write is skipped (a bundle keeps loading from the asset server, the manifest is written at
// the next occasion).
class MobileResourceCache : public IResourceCache {
public:
    // Location prefixes of the application folder and of the storage folder, as the loaders
    // read them.
    static constexpr std::string_view EMBEDDED = LoaderLocation::EMBEDDED;
    static constexpr std::string_view STORAGE = LoaderLocation::STORAGE;
    // The manifest is written this long after the last bundle write, so a burst of downloads
    // writes it once.
    static constexpr double SAVE_DELAY_SECONDS = 1;

    struct Environment {
        // The scheduler of the main frame clock: answers on the next frame and the delayed
        // save. Held weakly; without it nothing is answered or saved later.
        std::weak_ptr<BaseProcessManager> scheduler;
        // Both must outlive the cache.
        const IReadableFolder* applicationFolder = nullptr;
        IWritableFolder* storageFolder = nullptr;
        // The device profile's name, the folder of every url; by default the current profile's
        // (empty without one). Fixed at the first load.
        std::function<std::string()> profileName;
    };

    // A url's bundle name and extension (".amf"), from its last path segment without a query.
    struct UrlParts {
        std::string name;
        std::string extension;
    };

    explicit MobileResourceCache(Environment environment);
    ~MobileResourceCache() override;
    MobileResourceCache(const MobileResourceCache&) = delete;
    MobileResourceCache& operator=(const MobileResourceCache&) = delete;

    void load(const Value& remoteManifest, Callback success = {}, Callback failure = {}) override;
    void update(const Value& uploadedManifest, Callback success = {}, Callback failure = {}) override;

    const std::optional<std::string>& version() const override { return version_; }
    void setVersion(std::optional<std::string> version) override { version_ = std::move(version); }
    const std::optional<std::string>& staticDataVersion() const override { return staticDataVersion_; }
    void setStaticDataVersion(std::optional<std::string> version) override { staticDataVersion_ = std::move(version); }

    std::string getAmfUrl(std::string_view bundleName) const override;
    bool hasResource(std::string_view url, std::string_view hash = {}) const override;
    std::string decorateUrl(std::string_view url) const override;
    void cacheResource(std::string_view url, const Value& data) override;
    std::string defaultRootCacheLocation() const override { return "cache"; }

    // The name and extension of a url: everything from the first "?" dropped, then the last
    // "/"-separated segment; when it holds a "." after its first character, the extension is
    // the text from its last "." and the name the text before it, else the segment is the
    // name and there is no extension.
    static UrlParts splitUrl(std::string_view url);
    // Whether a url (a relative bundle url, a decorated one or an asset server's, with or
    // without a query) names the file of the relative bundle url.
    static bool fetchedFrom(std::string_view url, std::string_view relativeUrl);

    bool initialized() const { return initialized_; }
    bool disabled() const { return disabled_; }
    const LocalManifest& localManifest() const { return local_; }

private:
    // Reads the local manifest, or builds it from the embedded one; true when either was read.
    bool loadManifest();
    // The digest a name's url is compared with: the uploaded one for a name of the uploaded
    // manifest, else the asset server's; none when the manifest lists none.
    std::optional<std::string> digestOf(std::string_view bundleName) const;
    void refreshRemote();
    void save();
    void saveManifest();
    std::string profile() const;
    void later(std::function<void()> work, double delay, std::shared_ptr<DelayedCall>* handle = nullptr);

    Environment env_;
    bool initialized_ = false;
    bool disabled_ = true;
    // A bundle write changed the local manifest and it has not been written since.
    bool manifestChanged_ = false;
    std::shared_ptr<DelayedCall> pendingSave_;
    std::optional<std::string> profile_;
    std::string localPath_;
    std::optional<std::string> version_;
    std::optional<std::string> staticDataVersion_;
    RemoteManifest remote_;
    RemoteManifest uploaded_;
    LocalManifest local_;
    // Scheduled work holds this weakly, so it never runs on a cache that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumi
