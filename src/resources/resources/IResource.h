#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "resources/resources/ResourceSignal.h"

namespace lumi {

class CountedSignal;
class DataBundle;
class DelayedCall;
class LoaderItem;

// One file the client loads at run time, as the resource manager, the bundles and the sound and
// screen code see it: its one or two urls, the loader that fetches them, the content it turns
// the loaded data into, its holders and the signals that tell its waiters, once, that it is
// ready or has finally failed. Resources are held by shared pointer.
class IResource {
public:
    virtual ~IResource() = default;

    // The url of the main part and, for two-part types, of the second (descriptor first,
    // image second).
    virtual const std::vector<std::string>& urls() const = 0;
    virtual void setUrls(std::vector<std::string> urls) = 0;
    // The asset-server urls to retry from; empty for none.
    virtual const std::vector<std::string>& retryUrls() const = 0;
    virtual void setRetryUrls(std::vector<std::string> urls) = 0;
    // The requester's options (an object, or null).
    virtual void setProperties(Value properties) = 0;

    // The loader for the current urls, made on the first read with the resource's handlers
    // attached; the same one until it is released. None for content that has no loader.
    virtual std::shared_ptr<LoaderItem> loader() = 0;
    // The loader in use now, without making one; none between loads.
    virtual const std::shared_ptr<LoaderItem>& currentLoader() const = 0;
    // Sets the content directly, without loading, and converts it at once; an error of the
    // conversion is thrown to the caller.
    virtual void setContent(std::vector<Value> content) = 0;

    virtual bool isLoaded() const = 0;
    virtual bool didFail() const = 0;
    virtual int32_t referenceCount() const = 0;

    virtual ResourceSignal& onLoadComplete() = 0;
    virtual ResourceSignal& onLoadFailed() = 0;
    virtual ResourceSignal& forceReload() = 0;
    // The progress reports (bytes loaded, bytes total) of whichever loader the resource runs
    // now: the first one, then each retry's.
    virtual Signal<uint64_t, uint64_t>& onProgress() = 0;

    // The manager's pending delayed disposal; stored here only.
    virtual const std::shared_ptr<DelayedCall>& ttlTimer() const = 0;
    virtual void setTtlTimer(std::shared_ptr<DelayedCall> timer) = 0;
    // The data bundle whose entries were given as content; none for a download.
    virtual const std::shared_ptr<DataBundle>& fromBundle() const = 0;
    virtual void setFromBundle(std::shared_ptr<DataBundle> bundle) = 0;
    // Derived once from the first url, then kept.
    virtual const std::string& name() = 0;
    virtual const std::string& id() const = 0;
    virtual void setId(std::string id) = 0;
    virtual const std::shared_ptr<CountedSignal>& restoreComplete() const = 0;
    virtual void setRestoreComplete(std::shared_ptr<CountedSignal> signal) = 0;
    virtual bool ignoreErrors() const = 0;
    virtual void setIgnoreErrors(bool ignore) = 0;

    // The content from the bundle's entries named by the urls.
    virtual void loadFromBundle(const DataBundle& bundle) = 0;
    virtual void incrementReferenceCount() = 0;
    virtual void decrementReferenceCount() = 0;

    // Releases the loader and the content. The resource is not used again.
    virtual void dispose() = 0;
    virtual void dump() = 0;
    virtual void restore() = 0;
    // An estimate of the memory held, in bytes.
    virtual uint64_t debugMemUsage() const = 0;

    // The class name of the type, for reports and resource ids.
    virtual std::string typeName() const = 0;
};

}  // namespace lumi
