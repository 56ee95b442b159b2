/*
 * Decides whether an address may be loaded and how large its answer may be. Both answers start
 * from the host that LoaderLocation extracts: a trusted host passes over either scheme, while any
 * other needs https and a match on the allowed list.
 */
#include "platform/loading/LoaderPolicy.h"

#include <algorithm>
#include <cctype>

#include "platform/loading/LoaderLocation.h"

namespace lumi {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::vector<std::string> LoaderPolicy::defaultAllowedHosts() {
    return {"platform-lookaside.fbsbx.com", "*.fbcdn.net", "graph.facebook.com"};
}

LoaderPolicy::LoaderPolicy() : allowed_(defaultAllowedHosts()) {}

void LoaderPolicy::trustUrl(std::string_view url) {
    const std::string host = LoaderLocation::hostOf(url);
    if (!host.empty()) trustHost(host);
}

void LoaderPolicy::trustHost(std::string host) {
    host = lower(std::move(host));
    // Entries are stored in lower case, once each and never empty, so the empty host of a device
    // or invalid location is not trusted.
    if (!host.empty() && std::find(trusted_.begin(), trusted_.end(), host) == trusted_.end()) trusted_.push_back(host);
}

bool LoaderPolicy::isTrusted(std::string_view host) const {
    return std::find(trusted_.begin(), trusted_.end(), lower(std::string(host))) != trusted_.end();
}

bool LoaderPolicy::isAllowed(std::string_view host) const {
    for (const std::string& entry : allowed_) {
        const std::string pattern = lower(entry);
        if (pattern.rfind("*.", 0) == 0) {
            // "*.name" matches hosts under name, not name itself.
            if (endsWith(host, pattern.substr(1)) && host.size() > pattern.size() - 1) return true;
        } else if (host == pattern) {
            return true;
        }
    }
    return false;
}

std::optional<LoaderError> LoaderPolicy::check(std::string_view url) const {
    const LoaderLocation location = LoaderLocation::parse(url);
    if (location.kind == LoaderLocation::Kind::Embedded || location.kind == LoaderLocation::Kind::Storage) {
        return std::nullopt;
    }
    if (location.kind != LoaderLocation::Kind::Http) {
        return LoaderError{LoaderError::BAD_LOCATION, "not an address that can be loaded: " + std::string(url)};
    }
    // Trust is tested before the scheme, which is what lets a trusted host use plain http.
    if (isTrusted(location.host)) return std::nullopt;
    if (location.scheme != "https") {
        return LoaderError{LoaderError::HOST_NOT_ALLOWED, "outside hosts are reached only over https: " + location.host};
    }
    if (!isAllowed(location.host)) {
        return LoaderError{LoaderError::HOST_NOT_ALLOWED, "the host " + location.host + " is not on the allowed list"};
    }
    return std::nullopt;
}

uint64_t LoaderPolicy::maxBytesFor(std::string_view url) const {
    // A URL without a web host gets the outside cap.
    return isTrusted(LoaderLocation::hostOf(url)) ? trustedMax_ : outsideMax_;
}

}  // namespace lumi
