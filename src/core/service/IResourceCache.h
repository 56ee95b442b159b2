#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The on-device bundle cache: under which relative url a named data bundle lives, whether a
// url can be served from the device (and from where), and whether bytes just downloaded must
// be kept. It compares opaque digest texts of the manifests of the asset server with those of
// the files on the device.
//
// The start-up step that feeds it the asset server's manifests lives in the lower libraries,
// so the interface sits here and the device's cache in the resources library.
class IResourceCache {
public:
    using Callback = std::function<void()>;

    virtual ~IResourceCache() = default;

    // Takes the asset server's manifest (bundle name to digest) and brings the device's
    // manifest up to date with it. Answers on the next frame, always through `success`; the
    // failure callback is never called.
    virtual void load(const Value& remoteManifest, Callback success = {}, Callback failure = {}) = 0;
    // Takes the uploaded-bundle manifest of the static-data version: its names load from the
    // uploaded folder from now on and its digests replace the remote ones. Answers like load;
    // before the first load it throws.
    virtual void update(const Value& uploadedManifest, Callback success = {}, Callback failure = {}) = 0;

    // The application and static-data versions the manifests were taken for; kept in memory
    // only, unset after start.
    virtual const std::optional<std::string>& version() const = 0;
    virtual void setVersion(std::optional<std::string> version) = 0;
    virtual const std::optional<std::string>& staticDataVersion() const = 0;
    virtual void setStaticDataVersion(std::optional<std::string> version) = 0;

    // The relative url of a bundle name.
    virtual std::string getAmfUrl(std::string_view bundleName) const = 0;
    // Whether the device holds a current copy under exactly this relative url; the hash is
    // ignored.
    virtual bool hasResource(std::string_view url, std::string_view hash = {}) const = 0;
    // The on-device location to load a held url from.
    virtual std::string decorateUrl(std::string_view url) const = 0;
    // Offers data just loaded from the url (bytes, text or XML); kept only when it is a bundle
    // whose digest on the device differs from the asset server's.
    virtual void cacheResource(std::string_view url, const Value& data) = 0;
    virtual std::string defaultRootCacheLocation() const = 0;
};

}  // namespace lumi
