// The bundle cache over any stored manifest and any asset-server manifest, and the data-bundle
// reader over any bytes: nothing crashes, what the cache serves comes from one of its two
// folders, and it writes no file outside the storage folder's "Amf/" paths.
//
// Input: one byte of switches, then the stored manifest's text up to the first NUL, then the
// asset server's manifest.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "core/schedule/BaseProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/files/MemoryFolder.h"
#include "platform/json/JsonReader.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/util/DataBundle.h"

using namespace lumi;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint8_t switches = data[0];
    const std::span<const uint8_t> rest(data + 1, size - 1);

    const DataBundle::ReadResult read = DataBundle::fromByteArray(rest, switches & 1);
    check(read.ok() == static_cast<bool>(read.bundle));
    if (read.ok()) {
        check(read.bundle->size() == 0);
        for (const auto& [name, value] : read.bundle->index()->members()) (void)read.bundle->getEntry(name);
    }

    const std::string text(rest.begin(), rest.end());
    const std::size_t split = text.find('\0');
    const std::string stored = text.substr(0, split);
    const std::string remote = split == std::string::npos ? std::string("{}") : text.substr(split + 1);

    auto clock = std::make_shared<FrameClock>();
    auto scheduler = std::make_shared<BaseProcessManager>(clock);
    MemoryFolder application;
    MemoryFolder storage;
    (void)((switches & 2) ? application : storage).writeText("Amf/Phone/Manifest.json", stored);

    MobileResourceCache::Environment env;
    env.scheduler = scheduler;
    env.applicationFolder = &application;
    env.storageFolder = &storage;
    env.profileName = [] { return std::string("Phone"); };
    MobileResourceCache cache(env);
    const Value remoteManifest = json::parse(remote).value;
    cache.load(remoteManifest);
    clock->advanceTime(0.1);
    if (switches & 4) {
        cache.setStaticDataVersion("7");
        cache.update(remoteManifest);
        clock->advanceTime(0.1);
    }
    if (const auto names = remoteManifest.asObject()) {
        for (const auto& [name, digest] : names->members()) {
            const std::string url = cache.getAmfUrl(name);
            cache.cacheResource(url, Value(ByteArray::fromText(name)));
        }
    }
    clock->advanceTime(2);
    for (const auto& [path, bytes] : storage.files()) {
        check(path.rfind("Amf/", 0) == 0);
    }
    // A stored manifest may hold any keys; whatever is served is served from one of the two
    // folders.
    for (const std::string& url : cache.localManifest().urls()) {
        if (!cache.hasResource(url)) continue;
        const std::string decorated = cache.decorateUrl(url);
        check(decorated.rfind(MobileResourceCache::EMBEDDED, 0) == 0 || decorated.rfind(MobileResourceCache::STORAGE, 0) == 0);
    }
    return 0;
}
