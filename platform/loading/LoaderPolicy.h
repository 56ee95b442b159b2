#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loading/LoaderError.h"

namespace lumi {

// Which addresses the loaders may reach, and how much they may take from each. The game's own
// hosts (the asset servers and the game server) are trusted: http or https, and a generous
// size cap. Every other host is reached only over https, only when it is on the allowed
// list (by default the social network's picture hosts), and with a small cap, because such
// addresses come from other players' records. The rules apply to every redirect as well.
class LoaderPolicy {
public:
    static constexpr int MAX_REDIRECTS = 5;
    static constexpr uint64_t DEFAULT_TRUSTED_MAX_BYTES = 512ull << 20;
    static constexpr uint64_t DEFAULT_OUTSIDE_MAX_BYTES = 4ull << 20;

    // The social network's profile-picture, image-distribution and graph hosts. An entry
    // "*.name" allows every host under name.
    static std::vector<std::string> defaultAllowedHosts();

    LoaderPolicy();

    // Trusts the host of a URL (an asset base or the game server's address).
    void trustUrl(std::string_view url);
    void trustHost(std::string host);
    void setAllowedHosts(std::vector<std::string> hosts) { allowed_ = std::move(hosts); }
    const std::vector<std::string>& allowedHosts() const { return allowed_; }
    void setTrustedMaxBytes(uint64_t bytes) { trustedMax_ = bytes; }
    void setOutsideMaxBytes(uint64_t bytes) { outsideMax_ = bytes; }

    bool isTrusted(std::string_view host) const;
    // None when the address may be fetched; otherwise the security error to report.
    std::optional<LoaderError> check(std::string_view url) const;
    // The size cap for an address.
    uint64_t maxBytesFor(std::string_view url) const;

private:
    bool isAllowed(std::string_view host) const;

    std::vector<std::string> trusted_;
    std::vector<std::string> allowed_;
    uint64_t trustedMax_ = DEFAULT_TRUSTED_MAX_BYTES;
    uint64_t outsideMax_ = DEFAULT_OUTSIDE_MAX_BYTES;
};

}  // namespace lumi
