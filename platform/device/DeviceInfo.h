#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumi {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    int dpi = 96;
};

// The device as the runtime describes it.
struct DeviceInfo {
    std::string manufacturer = "Linux";
    std::string osName;          // "Linux 6.1.0"
    std::string runtimeVersion;  // the platform layer's version text
    ScreenResolution screen;
    std::string languageCode = "xu";  // "xu": undetermined
    std::vector<std::string> preferredLanguages;

    // The capability text: URL-encoded key=value pairs "OS", "R" (width x height), "DP"
    // (dots per inch) and "V" (runtime version), joined by "&".
    std::string capabilityText() const;

    // Reads the language settings from the environment (LC_ALL, LC_MESSAGES, LANG for the
    // language; LANGUAGE for the preferred list) and the system's name from uname. The
    // language code is the lower-case language ("de"), with the region for Chinese ("zh-CN",
    // "zh-TW"); "xu" when unset or "C"/"POSIX". Preferred languages are tags ("de-DE").
    using Environment = std::function<const char*(const char*)>;
    static DeviceInfo fromSystem(const Environment& environment, ScreenResolution screen, std::string runtimeVersion);
};

// Capability text: keys and values percent-encoded (RFC 3986 unreserved characters kept).
std::string encodeCapabilities(const std::vector<std::pair<std::string, std::string>>& pairs);
// Percent-decoded pairs in order; pieces without "=" are skipped.
std::vector<std::pair<std::string, std::string>> decodeCapabilities(std::string_view text);

}  // namespace lumi
