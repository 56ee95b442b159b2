#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// Where a loader's data come from: an http or https URL, taken exactly as given (query
// included), or an on-device location, one of two prefixes followed by a path relative to
// its folder:
//   "embedded:/" the read-only application folder (content shipped with the game),
//   "storage:/"  the writable storage folder (downloaded bundles, the local manifest).
// On-device paths are confined to their folder: the folder refuses "..", absolute paths and
// NUL. A query or fragment after an on-device path is dropped.
struct LoaderLocation {
    static constexpr std::string_view EMBEDDED = "embedded:/";
    static constexpr std::string_view STORAGE = "storage:/";

    enum class Kind { Http, Embedded, Storage, Invalid };

    Kind kind = Kind::Invalid;
    std::string url;     // as given
    std::string scheme;  // "http" or "https", lower case; empty on the device
    std::string host;    // lower case, without the port; empty on the device
    std::string path;    // the relative path of an on-device file

    static LoaderLocation parse(std::string_view url);

    // The host of an http or https URL in lower case; empty for on-device and relative
    // locations, so that they share one pair of queues.
    static std::string hostOf(std::string_view url);

    // The address a redirect's Location names, resolved against the address that answered
    // (absolute, scheme-relative "//host/x", absolute path "/x", or relative "x"); none when it
    // is empty or not http(s).
    static std::optional<std::string> resolve(std::string_view base, std::string_view location);
};

}  // namespace lumi
