// Which live HUD bar receives flying chips.
#include "core/view/ChipSpinTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace lumi {
namespace {

class Bar : public ChipSpinTarget {
public:
    std::shared_ptr<DisplayObject> chipSpinTarget() const override { return nullptr; }
    void playChipBounce() override {}
    void bangUpChips(double, double) override {}
};

using Rank = ChipSpinTarget::Rank;

// Rank decides first and registration order second. Live bars SlotBar, BlackjackBar, LobbyHud
// choose index 2, though the lobby bar registered last, and of two BlackjackBars the earlier one,
// index 0, wins.
TEST(ChipSpinTargetTest, the_first_live_bar_is_the_lobby_hud_then_the_blackjack_bar_then_the_slot_bar) {
    struct Case {
        std::vector<Rank> live;  // in the order the bars register
        std::optional<std::size_t> chosen;
    };
    const std::vector<Case> cases{
        {{}, std::nullopt},
        {{Rank::SlotBar}, 0},
        {{Rank::SlotBar, Rank::LobbyHud}, 1},
        {{Rank::LobbyHud, Rank::SlotBar}, 0},
        {{Rank::SlotBar, Rank::BlackjackBar}, 1},
        {{Rank::SlotBar, Rank::BlackjackBar, Rank::LobbyHud}, 2},
        {{Rank::BlackjackBar, Rank::BlackjackBar}, 0},
    };
    for (const Case& c : cases) {
        // The bars get their final size before registering, so their addresses hold. They are
        // declared before the places, so each round releases its places while the bars still
        // exist.
        std::vector<Bar> bars(c.live.size());
        std::vector<ChipSpinTarget::Registration> places;
        for (std::size_t i = 0; i < c.live.size(); ++i) places.emplace_back(c.live[i], bars[i]);
        ChipSpinTarget* first = ChipSpinTarget::first().get();
        if (c.chosen) {
            EXPECT_EQ(first, &bars[*c.chosen]) << c.live.size();
        } else {
            EXPECT_EQ(first, nullptr);
        }
    }
    EXPECT_FALSE(ChipSpinTarget::first()) << "every place was released with its holder";
}

TEST(ChipSpinTargetTest, a_kept_reference_answers_none_once_its_bar_has_left_and_a_moved_place_stays) {
    Bar lobby, slots;
    ChipSpinTarget::Registration slotPlace(Rank::SlotBar, slots);
    ChipSpinTarget::Ref kept;
    {
        // The inner scope ends this registration while the lobby bar itself lives on, so it is the
        // lost place that empties the kept reference, not a destroyed bar.
        ChipSpinTarget::Registration lobbyPlace(Rank::LobbyHud, lobby);
        kept = ChipSpinTarget::first();
        EXPECT_EQ(kept.get(), &lobby);
    }
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(ChipSpinTarget::first().get(), &slots);

    // Moving hands the place over without a gap: the source is no longer registered, the slot bar
    // is still first, and releasing the new holder frees the place.
    ChipSpinTarget::Registration moved = std::move(slotPlace);
    EXPECT_FALSE(slotPlace.registered());
    EXPECT_EQ(ChipSpinTarget::first().get(), &slots);
    moved.release();
    EXPECT_FALSE(ChipSpinTarget::first());
}

}  // namespace
}  // namespace lumi
