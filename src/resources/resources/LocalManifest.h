#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Object.h"

namespace lumi {

// The bundle cache's manifest on the device: relative bundle url to an entry of three keys,
// "md5" (the digest of the file the entry describes; "?" for a bundle never downloaded),
// "embedded" (the file lies in the application folder, not in storage) and "dirty" (the asset
// server has another version, so the device's copy is not served).
//
// Entries are read as they were stored. A member that is no object counts as no entry; an
// entry without a flag "dirty" counts as dirty, so a damaged entry is loaded from the asset
// server rather than served.
class LocalManifest {
public:
    LocalManifest() = default;
    explicit LocalManifest(Ref<Object> entries);

    bool hasEntry(std::string_view url) const;
    std::optional<std::string> getMD5(std::string_view url) const;
    bool getEmbedded(std::string_view url) const;
    bool getDirty(std::string_view url) const;
    // The setters change an existing entry only; they return whether there was one.
    bool setMD5(std::string_view url, std::string_view digest);
    bool setEmbedded(std::string_view url, bool embedded);
    bool setDirty(std::string_view url, bool dirty);

    // Adds the entry, or replaces the one under the url.
    void newEntry(std::string_view url, std::string_view digest, bool embedded, bool dirty);
    bool deleteEntry(std::string_view url);
    // The location to load the url from: the application folder's prefix for an embedded
    // entry, else the storage folder's, followed by the url.
    std::string decorateUrl(std::string_view url) const;

    // The urls in the manifest's order.
    std::vector<std::string> urls() const;
    // The entry object as it is written.
    const Ref<Object>& entries() const { return entries_; }

private:
    Ref<Object> entry(std::string_view url) const;

    Ref<Object> entries_ = Object::make();
};

}  // namespace lumi
