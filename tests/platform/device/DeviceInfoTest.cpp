/*
 * Checks how device facts are derived from the system and written as text, with idle mode names
 * and volume limits alongside. Environment lookups go through a function given to fromSystem, so a
 * table of made-up variables decides the language without touching the process. The capability
 * text is built from an info object and decoded again to show that escaping survives the round
 * trip.
 */
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/device/IdleMode.h"
#include "platform/device/MasterVolume.h"

using namespace lumi;

TEST(DeviceInfoTest, language_code_and_preferred_languages_come_from_the_environment) {
    struct Row {
        std::map<std::string, std::string> env;
        std::string code;
        std::vector<std::string> preferred;
    };
    // LC_ALL and LC_MESSAGES win over LANG, and LANGUAGE supplies the ordered list of preferences.
    // zh_TW keeps its region in the code while zh_SG gives plain zh. With C or no locale the code
    // is xu and the list is en, even when LANGUAGE says de.
    const Row rows[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de", {"de-DE"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "fr_FR"}}, "fr", {"fr-FR"}},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANGUAGE", "pt_BR:es"}}, "pt", {"pt-BR", "es"}},
        {{{"LANG", "zh_TW.UTF-8"}}, "zh-TW", {"zh-TW"}},
        {{{"LANG", "zh_SG.UTF-8"}}, "zh", {"zh-SG"}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "xu", {"en"}},
        {{}, "xu", {"en"}},
    };
    for (const Row& row : rows) {
        const DeviceInfo info = DeviceInfo::fromSystem(
            [&](const char* name) -> const char* {
                // An unset variable is null, as with getenv.
                const auto found = row.env.find(name);
                return found == row.env.end() ? nullptr : found->second.c_str();
            },
            {1920, 1080, 96}, "LUMI 0.1.0");
        EXPECT_EQ(info.languageCode, row.code);
        EXPECT_EQ(info.preferredLanguages, row.preferred);
        EXPECT_EQ(info.manufacturer, "Linux");
    }
}

TEST(DeviceInfoTest, capability_text_carries_os_resolution_density_and_version) {
    DeviceInfo info;
    info.osName = "Linux 6.1.0";
    info.screen = {2560, 1440, 109};
    info.runtimeVersion = "LUMI 0,1,0";
    const std::string text = info.capabilityText();
    EXPECT_EQ(text, "OS=Linux%206.1.0&R=2560x1440&DP=109&V=LUMI%200%2C1%2C0");
    const auto pairs = decodeCapabilities(text);
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"OS", "Linux 6.1.0"}));
    EXPECT_EQ(pairs[3].second, "LUMI 0,1,0");
    // Broken escapes stay as they are, and a pair without an equals sign is dropped.
    EXPECT_EQ(decodeCapabilities("a=%zz&novalue&b=%4"), (std::vector<std::pair<std::string, std::string>>{{"a", "%zz"}, {"b", "%4"}}));
}

TEST(DeviceInfoTest, idle_mode_names_and_master_volume_limits) {
    EXPECT_EQ(parseIdleMode("keepAwake"), IdleMode::KeepAwake);
    EXPECT_EQ(parseIdleMode("normal"), IdleMode::Normal);
    EXPECT_EQ(parseIdleMode("KEEPAWAKE"), std::nullopt);
    EXPECT_STREQ(idleModeName(IdleMode::KeepAwake), "keepAwake");

    MasterVolume volume;
    std::vector<double> heard;
    volume.setOnChange([&](double v) { heard.push_back(v); });
    volume.setVolume(0);
    volume.setVolume(0);
    volume.setVolume(2.5);
    volume.setVolume(-1);
    EXPECT_THROW(volume.setVolume(std::nan("")), std::invalid_argument);
    // The first 0 is reported, the repeated 0 is not, 2.5 is clamped to 1 and -1 to 0; NaN throws
    // and reports nothing.
    EXPECT_EQ(heard, (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(volume.volume(), 0);
}
