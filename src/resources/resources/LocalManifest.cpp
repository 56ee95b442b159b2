/*
 * Reads and edits the table of url entries that records which bundle copies the device holds. The
 * getters and setters go through entry(), which returns the stored object itself, so a setter's
 * change shows at once in what entries() hands out for writing. Nothing here touches a file; the
 * owner of the manifest saves it.
 */
#include "resources/resources/LocalManifest.h"

#include "platform/loading/LoaderLocation.h"

namespace lumi {
namespace {

constexpr std::string_view kMd5 = "md5";
constexpr std::string_view kEmbedded = "embedded";
constexpr std::string_view kDirty = "dirty";

}  // namespace

// A null argument becomes an empty object, because the methods below use entries_ without a null
// check.
LocalManifest::LocalManifest(Ref<Object> entries) : entries_(entries ? std::move(entries) : Object::make()) {}

Ref<Object> LocalManifest::entry(std::string_view url) const {
    const Value* found = entries_->find(url);
    // Null covers both a missing url and a member that is not an object, so callers need one test.
    return found ? found->asObject() : nullptr;
}

bool LocalManifest::hasEntry(std::string_view url) const { return entry(url) != nullptr; }

std::optional<std::string> LocalManifest::getMD5(std::string_view url) const {
    const auto e = entry(url);
    if (!e) return std::nullopt;
    const auto digest = e->get(kMd5).asString();
    if (!digest) return std::nullopt;
    return std::string(*digest);
}

bool LocalManifest::getEmbedded(std::string_view url) const {
    const auto e = entry(url);
    return e && e->get(kEmbedded).asBool().value_or(false);
}

bool LocalManifest::getDirty(std::string_view url) const {
    const auto e = entry(url);
    // Missing entries and missing flags both give true, the reverse of getEmbedded.
    return !e || e->get(kDirty).asBool().value_or(true);
}

bool LocalManifest::setMD5(std::string_view url, std::string_view digest) {
    const auto e = entry(url);
    if (e) e->set(kMd5, digest);
    return e != nullptr;
}

bool LocalManifest::setEmbedded(std::string_view url, bool embedded) {
    const auto e = entry(url);
    if (e) e->set(kEmbedded, embedded);
    return e != nullptr;
}

bool LocalManifest::setDirty(std::string_view url, bool dirty) {
    const auto e = entry(url);
    if (e) e->set(kDirty, dirty);
    return e != nullptr;
}

void LocalManifest::newEntry(std::string_view url, std::string_view digest, bool embedded, bool dirty) {
    auto e = Object::make();
    e->set(kMd5, digest);
    e->set(kEmbedded, embedded);
    e->set(kDirty, dirty);
    // The whole object is replaced, so further keys of an earlier entry are lost, unlike with the
    // setters.
    entries_->set(url, std::move(e));
}

bool LocalManifest::deleteEntry(std::string_view url) { return entries_->remove(url); }

std::string LocalManifest::decorateUrl(std::string_view url) const {
    // A url without an entry gets the storage prefix, since getEmbedded is false for it.
    std::string out(getEmbedded(url) ? LoaderLocation::EMBEDDED : LoaderLocation::STORAGE);
    out += url;
    return out;
}

std::vector<std::string> LocalManifest::urls() const {
    std::vector<std::string> out;
    out.reserve(entries_->size());
    // Keys are copied without looking at their values, so a url listed here can still fail
    // hasEntry.
    for (const auto& member : entries_->members()) out.push_back(member.first.str());
    return out;
}

}  // namespace lumi
