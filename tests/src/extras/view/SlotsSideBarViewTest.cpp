// The tournament side bar's frame: the content it chooses, its wiring at layout completion,
// the tick, and the base of its contents (countdown, leaderboard rows, profile pictures).
#include "extras/view/slots/SlotsSideBarView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "extras/util/ProfilePicture.h"
#include "extras/util/UIUtil.h"
#include "extras/view/slots/ISlotsTournamentPlayerRow.h"
#include "extras/view/slots/SideBarSubView.h"
#include "platform/error/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliceImage.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "src/extras/support/TournamentScreenBed.h"

namespace lumi::testing {
namespace {

// A content that notes every call of the frame.
class RecordingContent : public SideBarSubView {
public:
    RecordingContent(SlotsSideBarView& frame, Lines& log) : SideBarSubView(frame), log_(log) {}
    void onSetup() override { log_.push_back("onSetup"); }
    // The base's tick still runs after the note is made, so the recorded content behaves like a
    // real one.
    void onTick() override {
        log_.push_back("onTick");
        SideBarSubView::onTick();
    }
    void onTabButton() override { log_.push_back("onTabButton"); }
    // Writes down the state of the graphic at the moment of the call, which makes visible whether
    // the frame updated it before or after telling the content.
    void onDisplayToggle() override {
        log_.push_back(std::string("onDisplayToggle graphic ") +
                       (frame().prizeToggleGraphic() && frame().prizeToggleGraphic()->isSelected() ? "on" : "off"));
    }
    using SideBarSubView::getEndMs;
    using SideBarSubView::getRemainingMs;

private:
    Lines& log_;
};

class TestSideBar : public SlotsSideBarView {
public:
    TestSideBar(int32_t specId, Lines& log) : SlotsSideBarView(specId), log_(log) {}
    // The cast holds because makeContent() below returns nothing but a RecordingContent. It must
    // not be used before the frame has made its content, since it dereferences the pointer.
    RecordingContent& recording() { return static_cast<RecordingContent&>(*content()); }
    std::vector<ContentKind> made;

protected:
    // Notes the kind the frame asked for and hands back the same recording content for each, so
    // the choice can be tested without building the real contents.
    std::shared_ptr<SideBarSubView> makeContent(ContentKind kind) override {
        made.push_back(kind);
        return std::make_shared<RecordingContent>(*this, log_);
    }

private:
    Lines& log_;
};

// A leaderboard row that notes what it was given.
class FakeRow : public ISlotsTournamentPlayerRow {
public:
    void update(const std::shared_ptr<SlotMachinePlayer>& p, double w, bool own) override {
        player = p;
        winnings = w;
        isPlayer = own;
    }
    void setRank(int r) override { rank = r; }
    std::shared_ptr<ui::ImageLoader> profilePic() const override { return picture; }
    void setShowPrizes(bool s) override { prizes = s; }
    std::shared_ptr<SlotMachinePlayer> lastPlayer() const override { return player; }

    std::shared_ptr<SlotMachinePlayer> player;
    // Starts at -1 so that a row that was never updated differs from a cleared one, whose winnings
    // are 0. The rank of 0 below serves the same end, as the expected ranks start at 1.
    double winnings = -1;
    bool isPlayer = false;
    int rank = 0;
    bool prizes = false;
    std::shared_ptr<ui::ImageLoader> picture = std::make_shared<ui::ImageLoader>();
};

class SlotsSideBarViewTest : public TournamentScreenBed {
protected:
    // The frame is a singleton, so it has to be disposed even when a test stops early, or the next
    // frame would be refused.
    ~SlotsSideBarViewTest() override { close(); }

    // The label and the toggle's graphic are always in the layout; the tab and the toggle can be
    // left out to show that the frame copes without them.
    std::string controls(bool tab = true, bool toggle = true) const {
        std::string out = joined({element("control.controls.Label", "TimerLabel"),
                                  element("control.controls.ToggleButton", "DisplayToggleGraphic")});
        if (tab) out += "," + element("control.controls.Button", "TabButton");
        if (toggle) out += "," + element("control.controls.ToggleButton", "DisplayToggle");
        return out;
    }
    // Gives both tournament layouts the same text, so whichever one the spec leads to will load,
    // and the tests tell them apart by name. The competition bundle has just the in-game layout.
    // The wait ends when the frame has loaded or has torn itself down.
    std::shared_ptr<TestSideBar> open(int32_t specId, bool tab = true, bool toggle = true) {
        const std::string text = layout(controls(tab, toggle));
        readyBundle("TournamentSlideOut", {{"SlideMenu_Out_layout", text}, {"SlideMenu_In_layout", text}});
        readyBundle("CompetitionSlideOut", {{"SlideMenu_In_layout", text}});
        readyBundle("TournamentCards");
        bar = std::make_shared<TestSideBar>(specId, log);
        add(bar);
        frameUntil([&] { return bar->isLoaded() || bar->tornDown(); }, 30);
        return bar;
    }
    // Removes the bar, lets a frame pass and disposes it, then drops the pointer so that a second
    // call, as from the destructor, does nothing.
    void close() {
        if (!bar) return;
        bar->removeFromParent();
        frame();
        bar->dispose();
        bar.reset();
    }
    static std::shared_ptr<SlotMachinePlayer> player(const std::string& id, int place, double payout = 10) {
        auto p = std::make_shared<SlotMachinePlayer>();
        p->playerId = id;
        p->place = place;
        p->payout = payout;
        return p;
    }
    // Builds a board in order of place: entry i has id "p" and i, place i and a payout of i * 100,
    // so board(8) ends with p8 at 800.
    static SideBarSubView::Players board(int count) {
        SideBarSubView::Players players;
        for (int i = 1; i <= count; ++i) players.push_back(player("p" + std::to_string(i), i, i * 100.0));
        return players;
    }
    static std::vector<std::shared_ptr<FakeRow>> fakeRows(int count) {
        std::vector<std::shared_ptr<FakeRow>> rows;
        for (int i = 0; i < count; ++i) rows.push_back(std::make_shared<FakeRow>());
        return rows;
    }
    // Converts the pointers to the row interface while sharing the same objects, so a test can
    // read from its own list what syncPlayers() wrote.
    static SideBarSubView::Rows asRows(const std::vector<std::shared_ptr<FakeRow>>& rows) {
        return {rows.begin(), rows.end()};
    }

    Lines log;
    std::shared_ptr<TestSideBar> bar;
};

TEST_F(SlotsSideBarViewTest, the_spec_chooses_name_layout_content_and_the_cards_bundle_once) {
    struct Row {
        const char* what;
        int32_t specId;
        bool pmx;
        const char* name;
        const char* layout;
        SlotsSideBarView::ContentKind kind;
        bool cards;
    };
    using K = SlotsSideBarView::ContentKind;
    // The machine picks between the two tournament contents: 8 leads to the in-game one, while 7
    // and -1 lead to the other. With the isPMX value set, the same machine 8 leads to the
    // competition content, which goes without the cards bundle.
    const Row rows[] = {
        {"outside machines", -1, false, "TournamentSlideOut", "SlideMenu_Out_layout", K::OutOfGame, true},
        {"an ordinary machine", 7, false, "TournamentSlideOut", "SlideMenu_Out_layout", K::OutOfGame, true},
        {"a tournament machine", 8, false, "TournamentSlideOut", "SlideMenu_In_layout", K::InGame, true},
        {"the second product", 8, true, "CompetitionSlideOut", "SlideMenu_In_layout", K::Competition, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Mapped anew before each opening, because the frame chooses its name, layout and content
        // from it.
        injector->mapValue("isPMX", Value(row.pmx));
        open(row.specId);
        ASSERT_TRUE(bar->isLoaded());
        EXPECT_EQ(bar->name(), row.name);
        EXPECT_EQ(bar->layoutName(), row.layout);
        EXPECT_EQ(bar->made, std::vector<SlotsSideBarView::ContentKind>{row.kind});
        EXPECT_EQ(bar->getResourceBundle("TournamentCards") != nullptr, row.cards);
        // -1 stands for no machine, so no spec is looked up.
        EXPECT_EQ(bar->spec() != nullptr, row.specId != -1);
        close();
    }
}

// A refused second frame must leave the first one registered. The place is freed by dispose() and
// not by the destructor: first still holds its object when the instance is found null.
TEST_F(SlotsSideBarViewTest, a_second_frame_while_one_lives_is_refused_and_disposal_frees_the_place) {
    auto first = std::make_shared<SlotsSideBarView>(-1);
    EXPECT_EQ(SlotsSideBarView::instance(), first.get());
    try {
        SlotsSideBarView second(7);
        ADD_FAILURE() << "a second frame was made";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Creating multiple SlotsSideBarView. This is a singleton.");
    }
    EXPECT_EQ(SlotsSideBarView::instance(), first.get());
    first->dispose();
    EXPECT_EQ(SlotsSideBarView::instance(), nullptr);
    SlotsSideBarView again(7);
    EXPECT_EQ(SlotsSideBarView::instance(), &again);
}

TEST_F(SlotsSideBarViewTest, layout_completion_sets_up_the_content_and_wires_the_tab_the_signal_and_the_toggle) {
    open(8);
    ASSERT_TRUE(bar->isLoaded());
    // One tick follows the setup at once, so the content is up to date before the first second has
    // passed.
    EXPECT_EQ(log, (Lines{"onSetup", "onTick"}));
    log.clear();
    bar->tabButton()->dispatchEventWith(ui::Button::TRIGGERED);
    // The slide-out signal leads to the same content call as the tab, so two entries are expected
    // from the two triggers.
    slideOut->dispatch();
    EXPECT_EQ(log, (Lines{"onTabButton", "onTabButton"}));
    log.clear();
    bar->prizeToggle()->setIsSelected(true);
    EXPECT_EQ(log, Lines{"onDisplayToggle graphic on"}) << "the graphic mirrors before the content hears";
    // Switching back is checked on the graphic itself, so that mirroring in one direction alone
    // would not pass.
    bar->prizeToggle()->setIsSelected(false);
    EXPECT_FALSE(bar->prizeToggleGraphic()->isSelected());
}

// The frame must test both controls for null before it subscribes to them. The slide-out signal
// does not depend on the tab and still reaches the content.
TEST_F(SlotsSideBarViewTest, a_layout_without_tab_or_toggle_leaves_them_unsubscribed) {
    open(8, false, false);
    ASSERT_TRUE(bar->isLoaded());
    EXPECT_FALSE(bar->tabButton());
    EXPECT_FALSE(bar->prizeToggle());
    log.clear();
    slideOut->dispatch();
    EXPECT_EQ(log, Lines{"onTabButton"});
}

// The log was cleared after the loading, so the tick made at setup is not counted. Nine steps stay
// short of a second and two more pass it; ten further steps bring the second tick. After close()
// the count must stand still, or a tick would reach a content that is gone.
TEST_F(SlotsSideBarViewTest, the_tick_repeats_every_second_on_the_frames_scheduler_and_ends_with_it) {
    open(8);
    log.clear();
    step(9);
    EXPECT_TRUE(log.empty()) << "not before a second";
    step(2);
    EXPECT_EQ(log, Lines{"onTick"});
    step(10);
    EXPECT_EQ(log.size(), 2u);
    close();
    step(20);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SlotsSideBarViewTest, the_countdown_ends_with_the_game_else_at_its_end_time_else_after_the_full_length) {
    struct Row {
        const char* what;
        int32_t specId;
        std::optional<std::string> state;
        std::optional<double> endInMs;
        const char* shown;
    };
    // The cases follow the order in which the rules win. An ended state gives zero even with
    // 5,000,000 ms left, then an end time counts, and without one the full length of the machine's
    // tournament is shown. 3,723,000 ms are 3723 s, which is 1 h, 2 min and 3 s; a time already
    // past is held at zero, and hours run on beyond two digits.
    const Row rows[] = {
        {"ended", 8, "TOURNAMENT_ENDED", 5'000'000, "00:00:00"},
        {"with an end time", 8, std::nullopt, 3'723'000, "01:02:03"},
        {"past its end time", 8, std::nullopt, -5'000, "00:00:00"},
        {"a hundred hours", 8, std::nullopt, 100 * 3'600'000.0 + 1'000, "100:00:01"},
        {"not started: the full length", 8, std::nullopt, std::nullopt, "01:00:00"},
        {"no length", 9, std::nullopt, std::nullopt, "00:00:00"},
        {"no spec", -1, std::nullopt, std::nullopt, "00:00:00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        bank->setState(row.state);
        // The end is set relative to the fixture's clock, so a negative offset lies in the past.
        // Without an offset the time is emptied, which also removes what the case before had set.
        bank->tournamentEndTime = row.endInMs ? std::optional(Date{clock->wallClockMs() + *row.endInMs}) : std::nullopt;
        open(row.specId);
        // Called directly so that the text can be read without waiting for the next tick.
        bar->content()->updateTimerView();
        EXPECT_EQ(bar->timerLabel()->text(), row.shown);
        EXPECT_GE(bar->recording().getRemainingMs(), 0);
        close();
    }
}

// Five rows face a board of eight. The first four show places 1 to 4, and the fifth depends on
// where the player is found.
TEST_F(SlotsSideBarViewTest, the_last_row_is_the_players_own_unless_a_row_above_shows_the_player) {
    struct Row {
        const char* what;
        int ownPlace;  // 0: the player is not on the board
        bool prizes;
        std::vector<std::string> ids;  // per row, "" when cleared
        std::vector<int> ranks;
        int highlighted;  // row index showing the own player, -1 none
    };
    // At place 7 the player is below the first four rows, so the last row jumps to p7 and rank 7.
    // At place 3 the player is already shown, so the last row goes on with p5. A player who is not
    // on the board leaves the last row empty, though p5 exists, and it keeps rank 5.
    const Row rows[] = {
        {"own place 7", 7, false, {"p1", "p2", "p3", "p4", "p7"}, {1, 2, 3, 4, 7}, 4},
        {"own place 3", 3, true, {"p1", "p2", "p3", "p4", "p5"}, {1, 2, 3, 4, 5}, 2},
        {"own place 5", 5, false, {"p1", "p2", "p3", "p4", "p5"}, {1, 2, 3, 4, 5}, 4},
        {"no own player", 0, false, {"p1", "p2", "p3", "p4", ""}, {1, 2, 3, 4, 5}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        open(8);
        // Set before the sync, because syncPlayers() is what passes the toggle's state on to the
        // rows.
        bar->prizeToggle()->setIsSelected(row.prizes);
        slotsPlayer->setPlayerId(row.ownPlace ? std::optional<std::string>("p" + std::to_string(row.ownPlace))
                                              : std::optional<std::string>("someone else"));
        auto views = fakeRows(5);
        bar->content()->syncPlayers(board(8), asRows(views));
        for (std::size_t i = 0; i < views.size(); ++i) {
            SCOPED_TRACE(i);
            // A cleared row holds a null player, which is compared here as an empty id.
            EXPECT_EQ(views[i]->player ? views[i]->player->playerId : "", row.ids[i]);
            EXPECT_EQ(views[i]->rank, row.ranks[i]);
            EXPECT_EQ(views[i]->isPlayer, static_cast<int>(i) == row.highlighted);
            EXPECT_EQ(views[i]->prizes, row.prizes);
            EXPECT_EQ(views[i]->winnings, views[i]->player ? views[i]->player->payout : 0);
        }
        close();
    }
}

// The rank comes from the position in the list and not from the place, so two players who share
// place 1 show 1 and 2. Rows beyond the board are updated as well, with no player and winnings of
// 0, so that nothing of an earlier board stays on them.
TEST_F(SlotsSideBarViewTest, equal_places_show_consecutive_ranks_and_short_boards_clear_the_rest) {
    open(8);
    slotsPlayer->setPlayerId(std::string("p9"));
    // The player's payout is not a number on purpose: it must reach the row as 0, since it could
    // not be shown as an amount.
    auto tied = SideBarSubView::Players{player("a", 1), player("b", 1), player("p9", 2, std::nan(""))};
    auto views = fakeRows(4);
    bar->content()->syncPlayers(tied, asRows(views));
    EXPECT_EQ(views[0]->rank, 1);
    EXPECT_EQ(views[1]->rank, 2);
    EXPECT_TRUE(views[2]->isPlayer);
    EXPECT_EQ(views[2]->winnings, 0) << "a payout that is not a number";
    EXPECT_FALSE(views[3]->player);
    EXPECT_EQ(views[3]->winnings, 0) << "a cleared row";
    EXPECT_EQ(views[3]->rank, 4);

    auto none = fakeRows(0);
    bar->content()->syncPlayers(tied, asRows(none));  // no rows: nothing to fill, nothing read
    // With one row, that row is the first and the last at once, and on an empty board it is
    // cleared but still numbered 1.
    auto one = fakeRows(1);
    bar->content()->syncPlayers({}, asRows(one));
    EXPECT_FALSE(one[0]->player);
    EXPECT_EQ(one[0]->rank, 1);
    EXPECT_EQ(bar->content()->playerWinnings(nullptr), 0);
}

TEST_F(SlotsSideBarViewTest, only_absolute_web_addresses_of_pictures_are_loaded) {
    struct Row {
        const char* url;
        bool loadable;
    };
    const Row rows[] = {{"https://pics.example/a.png", true}, {"HTTP://pics.example/a.png", true},
                        {"http://", false},                   {"embedded:/images/a.png", false},
                        {"storage:/cache/a.png", false},      {"images2/a.png", false},
                        {"/etc/passwd", false},               {"file:///tmp/a.png", false},
                        {"", false}};
    for (const auto& row : rows) EXPECT_EQ(ProfilePicture::isLoadableUrl(row.url), row.loadable) << row.url;
    // The texture name is built from the network's user id, so a picture can be found again under
    // that name.
    EXPECT_EQ(ProfilePicture::textureName(std::string("42")), "ProfilePic_42");
}

// A picture is loaded when the network is FACEBOOK and the address is loadable; each case breaks
// one of the two conditions. The first has a good address and the wrong network, the others the
// right network and an address that is absent or local.
TEST_F(SlotsSideBarViewTest, rows_without_a_loadable_facebook_picture_show_the_default_picture) {
    open(8);
    const auto fallback = bar->getTexture("HUD_Lobby_DefaultFBPic");
    struct Row {
        const char* what;
        const char* network;
        std::optional<std::string> url;
    };
    const Row rows[] = {{"another network", "GUEST", "https://pics.example/a.png"},
                        {"no address", "FACEBOOK", std::nullopt},
                        {"a device path", "FACEBOOK", "storage:/cache/a.png"},
                        {"a relative path", "FACEBOOK", "images2/a.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto p = player("p1", 1);
        p->setNetwork(std::string(row.network));
        p->setImageUrl(row.url);
        p->setNetworkUserId(std::string("42"));
        FakeRow view;
        bar->content()->updateProfilePicture(p, view);
        EXPECT_EQ(view.picture->source(), fallback);
        // The user id 42 is set in each case, so a request made by mistake would concern this
        // name.
        EXPECT_FALSE(bar->resourceBundle()->getTexture("ProfilePic_42")) << "nothing requested";
    }
    // An empty row has no player to read a network from and must fall back to the default picture
    // as well.
    FakeRow empty;
    bar->content()->updateProfilePicture(nullptr, empty);
    EXPECT_EQ(empty.picture->source(), fallback);
}

TEST_F(SlotsSideBarViewTest, the_tournament_scroll_bars_slice_their_art_and_mirror_one_arrow) {
    open(8);
    struct Part {
        const char* texture;
        Rectangle grid;
    };
    struct Row {
        bool vertical;
        Part thumb, track;
        bool decrementFlipped, incrementFlipped;
    };
    // The vertical grids are the horizontal ones with x and y, and width and height, exchanged:
    // {19, 0, 7, 51} becomes {0, 19, 51, 7}. Each direction has a single arrow texture, so one of
    // its two buttons shows it mirrored: the decrement button when horizontal, the increment
    // button when vertical.
    const Row rows[] = {
        {false, {"HUD_Tournament_Slider01", {19, 0, 7, 51}}, {"HUD_Tournament_Slide01", {5, 15, 7, 20}}, true, false},
        {true, {"HUD_Tournament_Slider01_Vert", {0, 19, 51, 7}}, {"HUD_Tournament_Slide01_Vert", {15, 5, 20, 7}}, false,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.vertical ? "vertical" : "horizontal");
        // This bar is the scroll bar and hides the fixture's member of the same name, so the frame
        // that supplies the textures has to be written as this->bar.
        auto bar = row.vertical ? UIUtil::createVerticalTournamentScrollBar(*this->bar)
                                : UIUtil::createHorizontalTournamentScrollBar(*this->bar);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->direction(), row.vertical ? ui::Direction::Vertical : ui::Direction::Horizontal);
        // A scroll bar holds factories rather than finished parts, so each one is called here to
        // get a part whose skin can be examined.
        for (const auto& [factory, part] : {std::pair{bar->thumbFactory(), row.thumb}, {bar->minimumTrackFactory(), row.track}}) {
            SCOPED_TRACE(part.texture);
            ASSERT_TRUE(factory);
            auto skin = std::dynamic_pointer_cast<ui::SliceImage>(factory()->defaultSkin());
            ASSERT_TRUE(skin);
            ASSERT_TRUE(skin->scale9Grid());
            EXPECT_EQ(*skin->scale9Grid(), part.grid);
        }
        for (const auto& [factory, flipped] :
             {std::pair{bar->decrementButtonFactory(), row.decrementFlipped}, {bar->incrementButtonFactory(), row.incrementFlipped}}) {
            ASSERT_TRUE(factory);
            auto skin = factory()->defaultSkin();
            ASSERT_TRUE(skin);
            EXPECT_EQ(skin->width(), 51);
            EXPECT_EQ(skin->height(), 51);
            // A negative scale along the bar's direction is what mirrors the arrow. The width and
            // height checked above stay positive at 51 whether it is flipped or not, so they
            // cannot show the mirroring.
            EXPECT_EQ((row.vertical ? skin->scaleY() : skin->scaleX()) < 0, flipped);
            EXPECT_GT(row.vertical ? skin->scaleX() : skin->scaleY(), 0) << "flipped along one axis only";
        }
    }
    // The test bundles hold no art, so a texture that was asked for is reported as missing.
    // Finding the six names among the errors proves that the right ones were requested, the arrows
    // included, whose names the loops above do not check.
    Lines asked = errors();
    for (const char* texture : {"HUD_Tournament_Slider01", "HUD_Tournament_Slide01", "HUD_Tournament_Arrow",
                                "HUD_Tournament_Slider01_Vert", "HUD_Tournament_Slide01_Vert", "HUD_Tournament_Arrow_Vert"}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), "Missing texture \"" + std::string(texture) + "\"."), asked.end())
            << texture;
    }
}

}  // namespace
}  // namespace lumi::testing
