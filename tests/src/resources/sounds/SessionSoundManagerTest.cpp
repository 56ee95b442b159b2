#include <gtest/gtest.h>

#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SessionSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"

namespace lumi {
namespace {

// A failed sit releases the "Music" player it took over a second later; the lobby that the
// failure opened has meanwhile registered a player of its own under that name, which the next
// play step takes over and which must stay.
TEST(SessionSoundManager, the_release_of_a_taken_over_player_leaves_a_newer_one_registered) {
    auto global = std::make_shared<SoundManager>(std::make_shared<sounds::SoundServices>());
    SessionSoundManager session(global);
    global->createMiniSoundManager("Music");
    const auto takenOver = session.getMiniSoundManager("Music");
    ASSERT_TRUE(takenOver);
    const auto newLobby = global->createMiniSoundManager("Music");
    session.killMiniSoundManager(takenOver);
    EXPECT_EQ(global->getMiniSoundManager("Music"), newLobby);

    const auto current = session.getMiniSoundManager("Music");
    session.killMiniSoundManager(current);
    EXPECT_FALSE(global->getMiniSoundManager("Music")) << "the registered one goes by its own handle";
    session.killMiniSoundManager(nullptr);
}

}  // namespace
}  // namespace lumi
