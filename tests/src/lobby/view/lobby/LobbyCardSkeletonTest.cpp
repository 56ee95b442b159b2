#include "lobby/layout/extensions/LobbyCardSkeleton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/layout/extensions/SkeletonTextureAlias.h"
#include "lobby/mediator/lobby/FeaturedSkeletonMediator.h"
#include "lobby/mediator/lobby/SkeletonMediator.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "src/lobby/support/LobbyPageBed.h"

namespace lumi::testing {
namespace {

// A reel that idles for 3 s ("Loop_Static") and spins for 10 s ("Loop_ReelSpin"); its frame
// and reel pictures are the attachments a theme can re-texture.
constexpr const char* kMech = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "frame", "bone": "root", "attachment": "Frame"}, {"name": "reel", "bone": "root", "attachment": "Reel"}],
  "skins": [{"name": "default", "attachments": {"frame": {"Frame": {"width": 4, "height": 4}}, "reel": {"Reel": {"width": 4, "height": 4}}}}],
  "animations": {
    "Loop_Static": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 3, "angle": 10}]}}},
    "Loop_ReelSpin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 10, "angle": 90}]}}}
  }
})";

// The second variant's lobby: "Front" and "Skeletons" pages of two cards, each slot with its
// "Skeleton" group, the front page with its arrows and text. Machine "Theme102" is a "Reel"
// machine; the others are "Standard" ones. Every random draw is 0.5: each cycle plays
// "Loop_Static" once, then "Loop_ReelSpin".
class LobbyCardSkeletonTest : public LobbyPageBed {
protected:
    LobbyCardSkeletonTest() {
        parts.pmx = true;
        parts.pages = R"({"Front": ["Card", "Card"], "Skeletons": ["Card", "Card"]})";
    }
    std::string skeletonPage(bool front) const {
        std::string children;
        for (int s = 0; s < 2; ++s) {
            std::string slotText = slot(s);
            // The slot's animated card goes into its "Skeleton" group.
            slotText.insert(slotText.rfind(']'), "," + node("control.controls.LayoutGroup", "Skel" + std::to_string(s),
                                                            "Skeleton"));
            children += slotText + ",";
        }
        if (front) children += node("scene.display.Quad", "Arrows0", "Arrows") + "," +
                               node("scene.display.Quad", "Text0", "Text") + ",";
        children += node("control.controls.Label", "Decks", "");
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "page"},)"
               R"( "children": [)" +
               children + "]}}";
    }
    std::shared_ptr<LobbyView> openSecondVariant(const std::string& aliasable = R"({"Standard": ["Frame"], "Reel": ["Reel", "Frame"]})") {
        readyBundle("Lobby", {{"Front_layout", skeletonPage(true)},
                              {"Skeletons_layout", skeletonPage(false)},
                              {"MechSkeletons", R"({"Theme102": "Reel"})"},
                              {"AliasableAttachments", aliasable},
                              {"LobbyCard_Mech_Standard", kMech},
                              {"LobbyCard_Mech_Reel", kMech}});
        return open();
    }
    std::shared_ptr<LobbyCardSkeleton> card(int index) const {
        for (const auto& skeleton : lobby->skeletonCards())
            if (skeleton->index() == index) return skeleton;
        return nullptr;
    }
    // The list scrolled so that the view's centre is at that card slot.
    void centreOn(double slot) {
        const double width = lobby->pageWidth() / static_cast<double>(lobby->itemsPerPage());
        lobby->list()->setHorizontalScrollPosition(slot * width - lobby->pageWidth() / 2.0);
        validate();
        lobby->list()->dispatchEventWith(ui::Scroller::SCROLL);
    }
    // Frames of 0.1 s until `seconds` have passed.
    void run(double seconds) { step(static_cast<int>(seconds * 10 + 0.5)); }

    ScopedRandomSources draws{std::make_shared<SequenceRandomSource>(std::vector<double>{0.5})};
};

TEST_F(LobbyCardSkeletonTest, EveryThemedCardIsBuiltAheadWithItsMechTypeAndAliases) {
    openSecondVariant();
    // Front: the featured copy (slot 0) and the promotion card; then 101 102 | 103 104 | 105.
    std::vector<int> indices;
    for (const auto& skeleton : lobby->skeletonCards()) indices.push_back(skeleton->index());
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 3, 4, 5, 6}));
    using Dictionary = SkeletonTextureAlias::Dictionary;
    EXPECT_EQ(card(3)->textureAliases()->dictionary(),
              (Dictionary{{"Reel", "Theme102_Reel"}, {"Frame", "Theme102_Frame"}}));
    EXPECT_EQ(card(2)->textureAliases()->dictionary(), (Dictionary{{"Frame", "Theme101_Frame"}}))
        << "a theme MechSkeletons does not list is a Standard machine";
    EXPECT_EQ(mediator()->mainList()[1]->specs[1]->skeleton, card(3));
    EXPECT_TRUE(lobby->skeletonCards().front()->hasAnimation("Loop_ReelSpin"));
}

TEST_F(LobbyCardSkeletonTest, AStandardMachineWithoutAliasableAttachmentsKeepsItsOwnTextures) {
    openSecondVariant(R"({"Reel": ["Reel"]})");
    EXPECT_TRUE(card(2)->textureAliases()->dictionary().empty());
    EXPECT_EQ(card(3)->textureAliases()->dictionary().size(), 1u);
}

TEST_F(LobbyCardSkeletonTest, ShownCardsSitInTheirSkeletonGroupAndRunTheCycle) {
    openSecondVariant();
    auto front = shownPage("Front");
    ASSERT_TRUE(front);
    auto group = std::dynamic_pointer_cast<DisplayObjectContainer>(front->getControlFromGroup("Skeleton", 0));
    ASSERT_TRUE(group);
    auto featured = card(0);
    ASSERT_EQ(group->numChildren(), 1);
    EXPECT_EQ(group->getChildAt(0), featured);
    ASSERT_TRUE(featured->running());

    // The first play: "Loop_Static" (3 s) from half way, due after 8 × (1 - 0.5) s.
    EXPECT_EQ(featured->anim(), "Loop_Static");
    EXPECT_FALSE(featured->loop()) << "each play runs once and holds its last pose";
    EXPECT_DOUBLE_EQ(featured->nextStepTime(), 4);
    // A second set-up (the page shown again) goes on with the cycle where it stands.
    run(1);
    const double elapsed = featured->elapsed();
    featured->onSetup();
    EXPECT_DOUBLE_EQ(featured->elapsed(), elapsed);
    EXPECT_DOUBLE_EQ(featured->nextStepTime(), 4);
    // A frame of 0.1 s past the due time, against the sums of tenths falling just short.
    run(4.1 - featured->elapsed());
    EXPECT_EQ(featured->anim(), "Loop_ReelSpin");
    EXPECT_DOUBLE_EQ(featured->nextStepTime(), 10) << "a play longer than 8 s lasts its own length, from its start";
    run(10.1);
    EXPECT_EQ(featured->anim(), "Loop_Static");
    EXPECT_DOUBLE_EQ(featured->nextStepTime(), 8) << "a 3-s play holds its last pose until 8 s have passed";
    run(7.5);
    EXPECT_EQ(featured->anim(), "Loop_Static");
}

TEST_F(LobbyCardSkeletonTest, ACycleWithoutStaticPlaysStartsWithTheReelSpin) {
    // n = floor(0.2 × 3) = 0; the first play starts at 0.2 of its length.
    ScopedRandomSources low{std::make_shared<SequenceRandomSource>(std::vector<double>{0.2})};
    openSecondVariant();
    auto featured = card(0);
    EXPECT_EQ(featured->anim(), "Loop_ReelSpin");
    EXPECT_DOUBLE_EQ(featured->nextStepTime(), 8) << "10 s × (1 - 0.2)";
}

TEST_F(LobbyCardSkeletonTest, ACardFarFromTheCentrePausesAndResumesWhereItStopped) {
    openSecondVariant();
    auto second = card(2);
    ASSERT_TRUE(second->stage()) << "the first Skeletons page is shown";
    ASSERT_TRUE(second->running());
    run(1);
    const double held = second->elapsed();
    struct Case {
        double centre;
        bool running;
    };
    // Card 2 with the centre at 7: five slots left of it, out; at 6.5 the bound, in.
    for (const Case& c : {Case{7, false}, Case{6.5, true}, Case{7, false}}) {
        centreOn(c.centre);
        EXPECT_EQ(second->isInViewport(), c.running) << c.centre;
        EXPECT_EQ(second->running(), c.running) << c.centre;
        EXPECT_EQ(second->visible(), c.running) << c.centre;
    }
    run(2);
    EXPECT_DOUBLE_EQ(second->elapsed(), held) << "time counts only while the card runs";
    centreOn(6.5);
    run(1);
    EXPECT_NEAR(second->elapsed(), held + 1, 1e-9);
}

TEST_F(LobbyCardSkeletonTest, TheVariantHasNoTournamentListToShow) {
    openSecondVariant();
    log.clear();
    named["GoToTournamentsSignal"]->dispatch();
    frame();
    EXPECT_TRUE(mediator()->showingMain());
    EXPECT_TRUE(only("hud showBackButton").empty());
    EXPECT_TRUE(mediator()->tournamentList().empty());
}

TEST_F(LobbyCardSkeletonTest, DisposingTheLobbyDisposesItsCards) {
    openSecondVariant();
    auto featured = card(0);
    lobby->removeFromParent();
    frame();
    lobby->dispose();
    lobby.reset();
    EXPECT_FALSE(featured->running());
    EXPECT_FALSE(featured->isPlaying());
}

}  // namespace
}  // namespace lumi::testing
