#pragma once

#include <string_view>

namespace lumi {

// Locale rules for the texts the game shows.
class LocUtil {
public:
    // Whether texts in the locale are drawn with the device's own fonts rather than the
    // embedded ones, which lack the script: true for exactly "ar", "ja", "ko", "zh-CN",
    // "zh-TW", "zh_CN", "zh_TW", "zh__#Hans" and "zh__#Hant", compared as whole texts.
    static bool LocaleUsesSystemFont(std::string_view locale);
};

}  // namespace lumi
