#include "lobby/view/ChipSpinView.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(ChipSpinViewTest, without_a_hud_the_flight_ends_at_once_and_the_instance_goes_with_its_view) {
    EXPECT_EQ(IChipSpinView::instance(), nullptr);
    int landed = 0;
    {
        auto view = std::make_shared<ChipSpinView>();
        IChipSpinView::setInstance(std::static_pointer_cast<IChipSpinView>(view));
        ASSERT_EQ(IChipSpinView::instance().get(), static_cast<IChipSpinView*>(view.get()));
        IChipSpinView::instance()->playToControls(1250000, Point{640, 500}, [&] { ++landed; });
        EXPECT_EQ(landed, 1);
        IChipSpinView::instance()->playToControls(1250000, Point{640, 500}, nullptr);
    }
    EXPECT_EQ(IChipSpinView::instance(), nullptr);
}
