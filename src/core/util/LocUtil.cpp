#include "core/util/LocUtil.h"

#include <array>

namespace lumi {

bool LocUtil::LocaleUsesSystemFont(std::string_view locale) {
    static constexpr std::array<std::string_view, 9> kSystemFontLocales = {
        "ar", "ja", "ko", "zh-CN", "zh-TW", "zh_CN", "zh_TW", "zh__#Hans", "zh__#Hant"};
    for (std::string_view code : kSystemFontLocales) {
        if (code == locale) return true;
    }
    return false;
}

}  // namespace lumi
