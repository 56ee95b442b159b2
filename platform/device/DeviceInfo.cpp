/*
 * Describes the device from uname, the locale variables and the values handed in, and converts
 * capability text both ways. fromSystem fills a DeviceInfo, capabilityText passes some of its
 * fields to encodeCapabilities, and decodeCapabilities undoes that encoding. Locale names go
 * through splitLocale, after isUndetermined has ruled out those that name no language.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <cctype>

namespace lumi {
namespace {

std::string percentEncode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, so that a byte above 0x7F gives table indexes from 0 to 15 and isalnum a
    // valid argument. A space becomes "%20".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the "%"; "%zz" or a "%2" at the end is kept as it
        // stands. A "+" is not turned into a space.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// "de_DE.UTF-8@euro" -> language "de", region "DE".
std::pair<std::string, std::string> splitLocale(std::string_view value) {
    value = value.substr(0, value.find_first_of(".@"));
    // Without a separator substr takes everything, so "fr" gives language "fr" and an empty
    // region.
    const auto underscore = value.find_first_of("_-");
    std::string language(value.substr(0, underscore));
    std::string region = underscore == std::string_view::npos ? "" : std::string(value.substr(underscore + 1));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {language, region};
}

bool isUndetermined(std::string_view value) { return value.empty() || value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0; }

}  // namespace

std::string encodeCapabilities(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out += '&';
        out += percentEncode(key) + "=" + percentEncode(value);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> decodeCapabilities(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    // Each round moves start past the next "&", or past the end of the text, which ends the loop.
    // "a=1&b&c=2" gives (a, 1) and (c, 2).
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        // Splits at the first "=", before decoding, so an encoded "&" or "=" cannot break a pair
        // and "k=a=b" gives the value "a=b".
        const auto equals = piece.find('=');
        if (equals != std::string_view::npos) {
            out.emplace_back(percentDecode(piece.substr(0, equals)), percentDecode(piece.substr(equals + 1)));
        }
        start = end + 1;
    }
    return out;
}

std::string DeviceInfo::capabilityText() const {
    // A 1920 by 1080 screen at 96 dpi gives "R=1920x1080&DP=96" between the system name and the
    // version.
    return encodeCapabilities({{"OS", osName},
                               {"R", std::to_string(screen.width) + "x" + std::to_string(screen.height)},
                               {"DP", std::to_string(screen.dpi)},
                               {"V", runtimeVersion}});
}

DeviceInfo DeviceInfo::fromSystem(const Environment& environment, ScreenResolution screen, std::string runtimeVersion) {
    DeviceInfo info;
    info.screen = screen;
    info.runtimeVersion = std::move(runtimeVersion);
    utsname names{};
    info.osName = ::uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";

    std::string locale;
    // The first variable that is not empty wins, even when it says "C": LC_ALL=C hides a LANG of
    // "de_DE" and leaves the language at "xu".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        if (value && value[0]) {
            locale = value;
            break;
        }
    }
    if (!isUndetermined(locale)) {
        const auto [language, region] = splitLocale(locale);
        // "zh_TW" gives "zh-TW", but "zh_HK" gives "zh" and "de_DE" gives "de".
        info.languageCode = language == "zh" && (region == "CN" || region == "TW") ? language + "-" + region : language;
    }
    auto tag = [](std::string_view value) {
        const auto [language, region] = splitLocale(value);
        return region.empty() ? language : language + "-" + region;
    };
    // LANGUAGE counts only when the locale itself names a language. "de_AT:en" gives "de-AT" and
    // "en"; empty and "C" items are skipped.
    if (const char* list = environment("LANGUAGE"); list && list[0] && !isUndetermined(locale)) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const std::string_view item = rest.substr(0, colon);
            if (!item.empty() && !isUndetermined(item)) info.preferredLanguages.push_back(tag(item));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // The locale stands in for a missing list and "en" for a missing locale, so the list is never
    // empty.
    if (info.preferredLanguages.empty() && !isUndetermined(locale)) info.preferredLanguages.push_back(tag(locale));
    if (info.preferredLanguages.empty()) info.preferredLanguages.push_back("en");
    return info;
}

}  // namespace lumi
