/*
 * Checks how the lobby's sources turn what an injector holds into the inputs that LobbyListBuild
 * works from. The first test maps a player, a table provider and a version, takes the sources, and
 * only then changes the experiment tags and the lobby data, so the inputs have to come from the
 * live objects. The second starts from a bare injector and carries the resulting inputs on into
 * the build.
 */
#include "lobby/util/LobbyListSources.h"

#include <gtest/gtest.h>

#include "platform/value/Object.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/ICardGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "src/server/support/PlayerModelFixture.h"

using namespace lumi;

namespace {

// The test compares only the number of tables, so two specs with nothing but an id set are enough.
class TwoTables : public ICardGameSpecs {
public:
    std::vector<TableSpecInfo> tableSpecs() override {
        TableSpecInfo a;
        a.id = 400;
        TableSpecInfo b;
        b.id = 401;
        return {a, b};
    }
};

}  // namespace

TEST(LobbyListSourcesTest, the_inputs_are_read_from_the_injectors_store_player_and_version_when_asked) {
    lumi::testing::PlayerModelFixture fixture;
    auto startup = std::make_shared<StartupData>();
    auto spec = std::make_shared<SlotMachineSpec>();
    spec->setId(100);
    startup->slotSpecs.push_back(spec);
    fixture.specs.setStartupData(Value(std::static_pointer_cast<HostObject>(startup)));
    auto player = fixture.make<VTGSlotsPlayerModel>();
    fixture.in->mapInstance(player);
    fixture.in->mapInstance<ICardGameSpecs>(std::make_shared<TwoTables>());
    fixture.in->mapValue("appVersion", Value("1.12.33"));

    const LobbyListSources sources = LobbyListSources::fromInjector(*fixture.in);
    // Read when the lobby arrives, not when the sources are taken.
    fixture.experiments->setTags({"exp.slots_lobby.v2"});
    auto override = std::make_shared<LobbyData>();
    player->setLobbyData(override);
    auto pages = Object::make();
    const LobbyListInputs inputs = sources.inputs(Value(pages));

    ASSERT_EQ(inputs.slotSpecs.size(), 1u);
    // Compares pointers: the inputs must share the very spec put into the startup data, not an
    // equal copy.
    EXPECT_EQ(inputs.slotSpecs[0], spec);
    ASSERT_TRUE(inputs.settings);
    EXPECT_EQ(inputs.settings->prizeWheelResetTime, 72000000);
    EXPECT_EQ(inputs.tags, std::vector<std::string>{"exp.slots_lobby.v2"});
    EXPECT_EQ(inputs.lobbyData, override);
    EXPECT_EQ(inputs.tableSpecs.size(), 2u);
    // The test maps nothing for video poker, and that shows as an empty list beside the filled
    // ones.
    EXPECT_TRUE(inputs.videoPokerSpecs.empty());
    EXPECT_EQ(inputs.appVersion, "1.12.33");
    EXPECT_EQ(inputs.pages.asObject(), pages);
}

TEST(LobbyListSourcesTest, an_injector_without_them_gives_empty_inputs) {
    auto in = Injector::create();
    // The pages value is null as well, so the build below has no page types to look up.
    const LobbyListInputs inputs = LobbyListSources::fromInjector(*in).inputs(Value::null());
    EXPECT_TRUE(inputs.slotSpecs.empty());
    EXPECT_FALSE(inputs.settings);
    EXPECT_FALSE(inputs.lobbyData);
    EXPECT_TRUE(inputs.appVersion.empty());
    // The build still answers, with both lists empty and the missing page types reported.
    const LobbyLists lists = LobbyListBuild::build(inputs);
    EXPECT_TRUE(lists.mainList.empty());
    EXPECT_EQ(lists.errors.size(), 2u);
}
