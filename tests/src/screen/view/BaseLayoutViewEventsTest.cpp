// The screen's two events for those who know it only as a display object: "layoutComplete"
// once it shows, "loadFailed" when it is about to remove itself instead.
#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "core/view/ScreenEvents.h"
#include "platform/event/Event.h"
#include "screen/view/BaseLayoutView.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

// Watches screens from outside, through their event dispatcher and their layout signal, and writes
// into the same journal as the hooks of JournalScreen. The label in front of each line tells two
// listened-to screens apart.
class BaseLayoutViewEventsTest : public ScreenTest {
protected:
    // Writes down each event and signal of the screen, and whether it was still on a layer.
    void listen(const std::shared_ptr<JournalScreen>& screen, const std::string& label) {
        // The listener lives on the screen, so it captures a raw pointer; a shared_ptr there would
        // make the screen keep itself alive. The parent is looked up when the event arrives, not
        // when the listener is added, which is what makes "placed" or "unplaced" meaningful.
        for (auto type : {ScreenEvents::LAYOUT_COMPLETE, ScreenEvents::LOAD_FAILED}) {
            screen->addEventListener(type, [label, raw = screen.get(), type](Event&) {
                journal().push_back(label + " event " + std::string(type) +
                                    (raw->parentPointer() ? " placed" : " unplaced"));
            });
        }
        screen->layoutCompleteSignal()->add(
            [label](const ValueList&) { journal().push_back(label + " signal layoutComplete"); });
    }
    // The space after the label leaves out hook lines such as "Lobby.viewLoaded", which have a dot
    // there.
    Lines heard(const std::string& label) const { return only(label + " "); }
};

TEST_F(BaseLayoutViewEventsTest, a_shown_screen_dispatches_layout_complete_after_its_signal_and_no_sub_view_event_reaches_it) {
    layoutBundle("Badge", quad("star"));
    layoutBundle("Lobby", sprite("top"));
    auto badge = std::make_shared<JournalScreen>("Badge");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    screen->addSubView("top", badge);
    listen(screen, "lobby");
    listen(badge, "badge");
    add(screen);
    ASSERT_TRUE(frameUntil([&] { return screen->isLoaded(); }, 10));
    // Two more frames give a late or repeated event time to arrive before the exact lists are
    // compared.
    frame(2);
    // If the badge's event bubbled up through its host, a second "lobby event" line would stand
    // here.
    EXPECT_EQ(heard("lobby"), (Lines{"lobby signal layoutComplete", "lobby event layoutComplete placed"}));
    EXPECT_EQ(heard("badge"), (Lines{"badge signal layoutComplete", "badge event layoutComplete placed"}))
        << "the sub-view's own, heard on it alone";
}

TEST_F(BaseLayoutViewEventsTest, a_failed_load_dispatches_load_failed_once_before_the_screen_leaves_its_layer) {
    for (const char* failIn : {"registerResources", "processLoadedResources", "layoutComplete"}) {
        SCOPED_TRACE(failIn);
        journal().clear();
        // The failing hook is part of the name, so each round has a bundle and a screen of its
        // own.
        const std::string name = std::string("Lobby_") + failIn;
        layoutBundle(name, quad("flat"));
        auto screen = std::make_shared<JournalScreen>(name, failIn);
        listen(screen, "lobby");
        add(screen);
        ASSERT_TRUE(frameUntil([&] { return screen->tornDown(); }, 10));
        frame(2);
        // One line proves three things: the event came once, the screen still had a parent when it
        // came, and the layoutComplete signal did not fire. The null parent checked next shows
        // that the removal followed.
        EXPECT_EQ(heard("lobby"), (Lines{"lobby event loadFailed placed"}));
        EXPECT_EQ(screen->parentPointer(), nullptr);
        const Lines logged = errors();
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find("::Failed to load resources"), std::string::npos);
    }
}

}  // namespace
}  // namespace lumi::testing
