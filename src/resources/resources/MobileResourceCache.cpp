#include "resources/resources/MobileResourceCache.h"

#include <set>
#include <vector>

#include "core/schedule/BaseProcessManager.h"
#include "core/util/DeviceProfile.h"
#include "platform/clock/DelayedCall.h"
#include "platform/error/Error.h"
#include "platform/files/IWritableFolder.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/ByteArray.h"
#include "resources/util/BundlePaths.h"

namespace lumi {
namespace {

constexpr std::string_view kAmf = ".amf";

// The object a JSON file holds; none when it cannot be read, is no JSON or no object.
Ref<Object> readObject(const IReadableFolder& folder, const std::string& path) {
    const auto text = folder.readText(path);
    if (!text.ok()) return nullptr;
    const json::ParseResult parsed = json::parse(text.value());
    return parsed.ok() ? parsed.value.asObject() : nullptr;
}

bool fileExists(const IReadableFolder* folder, const std::string& path) {
    if (!folder) return false;
    const auto exists = folder->exists(path);
    return exists.ok() && exists.value();
}

// The bytes to keep of loaded data: bytes as they are, text as UTF-8, XML as its text.
std::optional<std::vector<uint8_t>> bytesOf(const Value& data) {
    if (const auto bytes = data.asByteArray()) return bytes->bytes;
    std::optional<std::string_view> text = data.asString();
    if (!text) text = data.asXml();
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace

MobileResourceCache::MobileResourceCache(Environment environment) : env_(std::move(environment)) {
    if (!env_.profileName) {
        env_.profileName = [] {
            const DeviceProfile* profile = DeviceProfile::current();
            return profile ? profile->name() : std::string();
        };
    }
}

MobileResourceCache::~MobileResourceCache() {
    if (auto scheduler = env_.scheduler.lock(); scheduler && pendingSave_) scheduler->remove(pendingSave_.get());
}

void MobileResourceCache::later(std::function<void()> work, double delay, std::shared_ptr<DelayedCall>* handle) {
    auto scheduler = env_.scheduler.lock();
    if (!scheduler) return;
    auto call = scheduler->delayCall(
        [alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
            if (alive.lock()) work();
        },
        delay);
    if (handle) *handle = std::move(call);
}

std::string MobileResourceCache::profile() const { return profile_ ? *profile_ : env_.profileName(); }

std::string MobileResourceCache::getAmfUrl(std::string_view bundleName) const {
    if (uploaded_.hasKey(bundleName)) {
        const std::string_view version =
            staticDataVersion_ ? std::string_view(*staticDataVersion_) : BundlePaths::DEFAULT_STATIC_DATA_VERSION;
        return BundlePaths::uploadedBundle(version, profile(), bundleName);
    }
    return BundlePaths::mediaBundle(profile(), bundleName);
}

void MobileResourceCache::load(const Value& remoteManifest, Callback success, Callback) {
    remote_ = RemoteManifest(remoteManifest);
    if (initialized_) {
        later(
            [this, success = std::move(success)] {
                refreshRemote();
                if (success) success();
            },
            0);
        return;
    }
    initialized_ = true;
    profile_ = env_.profileName();
    localPath_ = BundlePaths::manifest(*profile_);
    later(
        [this, success = std::move(success)] {
            disabled_ = !loadManifest();
            if (!disabled_) refreshRemote();
            if (success) success();
        },
        0);
}

void MobileResourceCache::update(const Value& uploadedManifest, Callback success, Callback) {
    if (!initialized_) throw Error("This cannot be called until cache is initialized.");
    // The previous update's names go with it: a name this one drops loads from the profile's
    // folder again, against the asset server's digest of that folder.
    uploaded_ = RemoteManifest(uploadedManifest);
    later(
        [this, success = std::move(success)] {
            refreshRemote();
            if (success) success();
        },
        0);
}

bool MobileResourceCache::loadManifest() {
    IWritableFolder* storage = env_.storageFolder;
    if (fileExists(storage, localPath_)) {
        if (auto entries = readObject(*storage, localPath_)) {
            local_ = LocalManifest(std::move(entries));
            return true;
        }
        // A damaged manifest would keep the cache from ever agreeing with the asset server:
        // start over from the embedded one.
        (void)storage->remove(localPath_);
    }
    if (!fileExists(env_.applicationFolder, localPath_)) return false;
    const auto embedded = readObject(*env_.applicationFolder, localPath_);
    if (!embedded) return false;
    local_ = LocalManifest();
    for (const auto& [name, digest] : embedded->members()) {
        if (const auto text = digest.asString()) local_.newEntry(getAmfUrl(name), *text, true, false);
    }
    saveManifest();
    return true;
}

std::optional<std::string> MobileResourceCache::digestOf(std::string_view bundleName) const {
    return uploaded_.hasKey(bundleName) ? uploaded_.getMD5(bundleName) : remote_.getMD5(bundleName);
}

bool MobileResourceCache::fetchedFrom(std::string_view url, std::string_view relativeUrl) {
    const std::string_view path = url.substr(0, url.find('?'));
    if (path == relativeUrl) return true;
    return path.size() > relativeUrl.size() && path.ends_with(relativeUrl) &&
           path[path.size() - relativeUrl.size() - 1] == '/';
}

void MobileResourceCache::refreshRemote() {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    for (const RemoteManifest* manifest : {&remote_, &uploaded_}) {
        for (std::string& name : manifest->names()) {
            if (seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    for (const std::string& url : local_.urls()) {
        std::string name = splitUrl(url).name;
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    for (const std::string& name : names) {
        const std::string url = getAmfUrl(name);
        const std::optional<std::string> remote = digestOf(name);
        if (!remote) {
            local_.deleteEntry(url);
        } else if (!local_.hasEntry(url)) {
            local_.newEntry(url, "?", false, true);
        } else if (local_.getMD5(url) != remote) {
            local_.setDirty(url, true);
        }
    }
    saveManifest();
}

bool MobileResourceCache::hasResource(std::string_view url, std::string_view) const {
    return initialized_ && !disabled_ && local_.hasEntry(url) && !local_.getDirty(url);
}

std::string MobileResourceCache::decorateUrl(std::string_view url) const { return local_.decorateUrl(url); }

void MobileResourceCache::cacheResource(std::string_view url, const Value& data) {
    if (!initialized_ || disabled_ || !env_.storageFolder) return;
    const UrlParts parts = splitUrl(url);
    if (parts.extension != kAmf) return;
    const std::string target = getAmfUrl(parts.name);
    // Bytes are kept only under the folder they came from, and only while the cache still
    // loads the name from there: a download that started before an update moved the name to
    // the uploaded folder (or to another static-data version) holds other bytes than the
    // digest the entry would be given.
    if (!fetchedFrom(url, target)) return;
    const std::optional<std::string> remote = digestOf(parts.name);
    // A bundle the asset server does not list is never kept, and one whose digest the device
    // already holds is never written again.
    if (!remote || local_.getMD5(target) == remote) return;
    const auto bytes = bytesOf(data);
    if (!bytes || !env_.storageFolder->write(target, *bytes).ok()) return;
    local_.newEntry(target, *remote, false, false);
    manifestChanged_ = true;
    if (auto scheduler = env_.scheduler.lock(); scheduler && pendingSave_) scheduler->remove(pendingSave_.get());
    pendingSave_.reset();
    later([this] { save(); }, SAVE_DELAY_SECONDS, &pendingSave_);
}

void MobileResourceCache::save() {
    pendingSave_.reset();
    if (manifestChanged_) saveManifest();
}

void MobileResourceCache::saveManifest() {
    if (!env_.storageFolder) return;
    json::WriteOptions options;
    options.escapeNonAscii = false;
    const std::string text = json::write(Value(local_.entries()), options);
    // Unwritten, the manifest stays marked, so the next occasion writes it.
    manifestChanged_ = !env_.storageFolder->writeText(localPath_, text).ok();
}

MobileResourceCache::UrlParts MobileResourceCache::splitUrl(std::string_view url) {
    url = url.substr(0, url.find('?'));
    const std::size_t slash = url.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (segment.size() < 2 || segment.find('.', 1) == std::string_view::npos) return {std::string(segment), {}};
    const std::size_t dot = segment.rfind('.');
    return {std::string(segment.substr(0, dot)), std::string(segment.substr(dot))};
}

}  // namespace lumi
