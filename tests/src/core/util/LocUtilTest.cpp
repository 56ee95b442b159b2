#include "core/util/LocUtil.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(LocUtilTest, only_the_listed_locales_use_the_system_font) {
    for (const char* code : {"ar", "ja", "ko", "zh-CN", "zh-TW", "zh_CN", "zh_TW", "zh__#Hans", "zh__#Hant"}) {
        EXPECT_TRUE(LocUtil::LocaleUsesSystemFont(code)) << code;
    }
    for (const char* code : {"zh", "ja-JP", "en", "AR", "zh-cn", "", "de"}) {
        EXPECT_FALSE(LocUtil::LocaleUsesSystemFont(code)) << code;
    }
}

}  // namespace
}  // namespace lumi
