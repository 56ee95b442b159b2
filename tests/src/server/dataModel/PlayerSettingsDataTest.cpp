/*
 * Checks player settings in both directions: the JSON text written from them, and server data
 * copied over them. Ordinary settings take whatever arrives and announce real changes. The list of
 * seen help topics follows its own rule: it is replaced only by a longer list and changes without
 * a notice.
 */
#include "server/dataModel/PlayerSettingsData.h"

#include <gtest/gtest.h>

#include "platform/event/PropertyChangeEvent.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

TEST(PlayerSettingsDataTest, the_settings_text_has_the_nine_members_in_order) {
    PlayerSettingsData settings;
    // Compares the whole text, so defaults, member order and number format are all fixed.
    // Reordering the members would fail here even with equal values.
    EXPECT_EQ(settings.settingsText(),
              R"({"soundVolume":0.6,"musicVolume":0.6,"keyboardEnabled":true,"tableInvitesEnabled":true,)"
              R"("botsEnabled":true,"privateProfile":false,"highVisDeck":false,"showPopups":true,"seenHelp":[]})");
    settings.setSoundVolume(0);
    settings.setMusicVolume(0);
    settings.setShowPopups(false);
    settings.appendSeenHelp("Slots");
    EXPECT_EQ(settings.settingsText(),
              R"({"soundVolume":0,"musicVolume":0,"keyboardEnabled":true,"tableInvitesEnabled":true,)"
              R"("botsEnabled":true,"privateProfile":false,"highVisDeck":false,"showPopups":false,"seenHelp":["Slots"]})");
}

TEST(PlayerSettingsDataTest, received_settings_take_the_servers_values_and_only_a_longer_help_list) {
    RecordMapping mapping;
    auto settings = mapping.build<PlayerSettingsData>(R"({"soundVolume": 1.5, "seenHelp": ["a", "b", "c"]})");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->soundVolume(), 1.5) << "stored as it comes";
    EXPECT_EQ(settings->seenHelp().size(), 3u);
    // Two topics against three stored ones: the shorter list is dropped whole, not merged, so "x"
    // and "y" do not appear. The music volume in the same data is still taken.
    mapping.copyInto(R"({"musicVolume": 0, "seenHelp": ["x", "y"]})", settings);
    EXPECT_EQ(settings->musicVolume(), 0);
    EXPECT_EQ(settings->seenHelp(), (std::vector<std::string>{"a", "b", "c"}));
    mapping.copyInto(R"({"seenHelp": ["a", "b", "c"]})", settings);
    // A null list neither clears the stored topics nor counts as a change.
    mapping.copyInto(R"({"seenHelp": null})", settings);
    EXPECT_EQ(settings->seenHelp().size(), 3u);
    mapping.copyInto(R"({"seenHelp": ["a", "b", "c", "d"]})", settings);
    EXPECT_EQ(settings->seenHelp(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(PlayerSettingsDataTest, plain_settings_announce_changes_and_the_help_list_does_not) {
    RecordMapping mapping;
    auto settings = std::make_shared<PlayerSettingsData>();
    std::vector<std::string> notices;
    settings->addEventListener<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE,
                                                    [&](PropertyChangeEvent& e) { notices.push_back(e.property); });
    // 0.6 equals the default volume and so is silent; botsEnabled goes from true to false and is
    // announced.
    mapping.copyInto(R"({"soundVolume": 0.6, "botsEnabled": false, "seenHelp": ["a"]})", settings);
    EXPECT_EQ(notices, (std::vector<std::string>{"botsEnabled"}));
}
