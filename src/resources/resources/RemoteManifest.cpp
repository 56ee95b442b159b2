/*
 * Keeps the bundle-name-to-digest pairs in an object of its own, which the constructor fills
 * member by member and the lookups read directly.
 */
#include "resources/resources/RemoteManifest.h"

namespace lumi {

RemoteManifest::RemoteManifest(const Value& manifest) {
    if (const auto object = manifest.asObject()) {
        for (const auto& [name, digest] : object->members()) digests_->set(name, digest);
    }
}

std::optional<std::string> RemoteManifest::getMD5(std::string_view name) const {
    const Value* digest = digests_->find(name);
    if (!digest || !digest->isString()) return std::nullopt;
    return std::string(*digest->asString());
}

void RemoteManifest::setMD5(std::string_view name, const Value& digest) { digests_->set(name, digest); }

// True for any stored digest, even one that is not a text, for which getMD5 gives none.
bool RemoteManifest::hasKey(std::string_view name) const { return digests_->has(name); }

std::vector<std::string> RemoteManifest::names() const {
    std::vector<std::string> out;
    out.reserve(digests_->size());
    for (const auto& member : digests_->members()) out.push_back(member.first.str());
    return out;
}

}  // namespace lumi
