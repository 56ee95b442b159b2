/*
 * Follows the loading screen from construction to its progress display. The first test builds it
 * without any resources and watches the shared instance pointer through a refused second
 * construction, a dispose and the end of the scope. The second serves a bundle through a
 * LoadingScreenBed, waits until it is loaded, then drives the chips and the network marker.
 */
#include "screen/view/LoadingView.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/ui/Label.h"
#include "src/screen/view/LoadingScreenBed.h"

namespace lumi {
namespace {

using testing::LoadingBundle;
using testing::LoadingScreenBed;

TEST(LoadingViewTest, one_screen_at_a_time_named_for_its_bundle_and_layout) {
    {
        auto screen = std::make_shared<LoadingView>();
        EXPECT_EQ(screen->name(), "Loading");
        EXPECT_EQ(screen->layoutName(), "Loading_layout");
        EXPECT_EQ(LoadingView::instance(), screen);
        try {
            LoadingView second;
            ADD_FAILURE() << "a second screen was made";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Creating multiple LoadingView. This is a singleton.");
        }
        EXPECT_EQ(LoadingView::instance(), screen);
        screen->dispose();
        EXPECT_EQ(LoadingView::instance(), nullptr) << "disposing it makes room";
        // The disposed screen is still held by `screen` here, so it is dispose and not destruction
        // that frees the place. The temporary dies within the statement, which leaves the instance
        // null again.
        EXPECT_NO_THROW(LoadingView());
    }
    EXPECT_EQ(LoadingView::instance(), nullptr);
}

TEST(LoadingViewTest, at_layout_complete_it_finds_its_controls_and_starts_dark_without_the_marker) {
    LoadingScreenBed bed;
    bed.serve(LoadingBundle{});
    auto screen = bed.addUntilLoaded(std::make_shared<LoadingView>());
    ASSERT_EQ(screen->chips().size(), 5u);
    for (const auto& chip : screen->chips()) EXPECT_FALSE(chip->visible()) << chip->name();
    EXPECT_EQ(screen->progress(), 0);
    ASSERT_TRUE(screen->loadingLabel());
    EXPECT_EQ(screen->loadingLabel()->name(), "LoadingLabel");
    ASSERT_TRUE(screen->versionNumber());
    EXPECT_EQ(screen->versionNumber()->name(), "VersionNumber");
    ASSERT_TRUE(screen->networkIssues());
    EXPECT_FALSE(screen->networkIssues()->visible());

    // 0.3 of five chips is 1.5: index 1 is expected to show and index 2 to stay dark.
    screen->setProgress(0.3);
    EXPECT_TRUE(screen->chips()[1]->visible());
    EXPECT_FALSE(screen->chips()[2]->visible());
    screen->showNetworkIssues();
    EXPECT_TRUE(screen->networkIssues()->visible());
    screen->resetProgress();
    EXPECT_FALSE(screen->chips()[0]->visible());
}

}  // namespace
}  // namespace lumi
