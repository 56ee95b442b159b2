/*
 * Sorts an address into an on-device path, a web host or Invalid, and works out where a redirect
 * leads. parse() tries the two device prefixes first and then split(), which accepts http and
 * https alone. resolve() uses split() too, both to vet an absolute target and to take the base
 * apart.
 */
#include "platform/loading/LoaderLocation.h"

#include <algorithm>
#include <cctype>

namespace lumi {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The scheme and the authority ("user@host:port") of an absolute URL, and where its path begins.
struct Split {
    std::string scheme;
    std::string_view authority;
    std::size_t pathStart = 0;
};

std::optional<Split> split(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    Split s;
    s.scheme = lower(url.substr(0, colon));
    if (s.scheme != "http" && s.scheme != "https") return std::nullopt;
    const std::size_t start = colon + 3;
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string_view::npos) end = url.size();
    s.authority = url.substr(start, end - start);
    s.pathStart = end;
    return s;
}

std::string hostOfAuthority(std::string_view authority) {
    // The last '@' ends the user part, so "a@b@host" gives "host".
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    // An IPv6 address has colons of its own, so the brackets mark its end: "[::1]:80" gives
    // "[::1]".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return lower(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
    }
    const std::size_t portColon = authority.find(':');
    return lower(authority.substr(0, portColon));
}

std::string devicePath(std::string_view rest) {
    const std::size_t cut = rest.find_first_of("?#");
    return std::string(rest.substr(0, cut));
}

}  // namespace

LoaderLocation LoaderLocation::parse(std::string_view url) {
    LoaderLocation location;
    location.url = std::string(url);
    if (url.substr(0, EMBEDDED.size()) == EMBEDDED) {
        location.kind = Kind::Embedded;
        location.path = devicePath(url.substr(EMBEDDED.size()));
        return location;
    }
    if (url.substr(0, STORAGE.size()) == STORAGE) {
        location.kind = Kind::Storage;
        location.path = devicePath(url.substr(STORAGE.size()));
        return location;
    }
    const std::optional<Split> s = split(url);
    if (!s) return location;
    location.host = hostOfAuthority(s->authority);
    if (location.host.empty()) return location;
    location.kind = Kind::Http;
    location.scheme = s->scheme;
    return location;
}

std::string LoaderLocation::hostOf(std::string_view url) {
    const LoaderLocation location = parse(url);
    return location.kind == Kind::Http ? location.host : std::string();
}

std::optional<std::string> LoaderLocation::resolve(std::string_view base, std::string_view location) {
    while (!location.empty() && (location.front() == ' ' || location.front() == '\t')) location.remove_prefix(1);
    if (location.empty()) return std::nullopt;
    if (location.find("://") != std::string_view::npos && location.find("://") < location.find_first_of("/?#")) {
        if (!split(location)) return std::nullopt;
        return std::string(location);
    }
    const std::optional<Split> b = split(base);
    if (!b) return std::nullopt;
    if (location.substr(0, 2) == "//") return b->scheme + ":" + std::string(location);
    const std::string origin(base.substr(0, b->pathStart));
    if (location.front() == '/') return origin + std::string(location);
    // Relative to the folder of the base's path.
    std::string_view basePath = base.substr(b->pathStart);
    // The query goes first, or a slash inside it would be taken for the end of the folder.
    basePath = basePath.substr(0, basePath.find_first_of("?#"));
    const std::size_t slash = basePath.rfind('/');
    const std::string folder = slash == std::string_view::npos ? "/" : std::string(basePath.substr(0, slash + 1));
    if (location.front() == '?') return origin + std::string(basePath) + std::string(location);
    return origin + folder + std::string(location);
}

}  // namespace lumi
