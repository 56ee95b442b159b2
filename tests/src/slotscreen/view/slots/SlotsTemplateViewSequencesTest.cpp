// The slot screen's phase rules, anticipation previews, per-cell script objects and the mystery
// reveal.
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "slots/dataModel/scriptEngine/SEPaylineOverlayAction.h"
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"
#include "slots/dataModel/slots/MysterySymbolPositions.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/util/DrumReel.h"
#include "src/slotscreen/support/SlotScreenAnimatedBed.h"

namespace lumi::testing {
namespace {

// The using-declarations lift the two script handlers into the public section, so a test can call
// them directly without running a script. The inherited constructors let openAs build this class
// wherever the plain screen would be built.
class ScriptingView : public SlotsTemplateView {
public:
    using SlotsTemplateView::SlotsTemplateView;
    using SlotsTemplateView::scriptInstantiatePaylineOverlay;
    using SlotsTemplateView::scriptInstantiateStickyWild;
};

class SlotsTemplateViewSequencesTest : public SlotScreenAnimatedBed {};

// A null return is how a phase hook says there is nothing to wait for, so the caller may go on in
// the same call. The part is switched off before open(), because the theme is read while the
// screen opens.
TEST_F(SlotsTemplateViewSequencesTest, phase_rules_give_nothing_to_wait_for_without_a_script_or_without_running_rules) {
    parts.scriptEngine = false;
    open();
    EXPECT_EQ(view->runPhaseRules("phase_spin_end"), nullptr);
    EXPECT_EQ(view->onNudge({1, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(view->onEndOfSpin(), nullptr);
}

// Here the script engine exists, unlike in the test before, so the null results come from having
// no rules to run and not from a missing engine.
TEST_F(SlotsTemplateViewSequencesTest, with_a_script_of_no_rules_every_phase_hook_goes_on_at_once) {
    open();
    ASSERT_TRUE(view->scriptEngine());
    EXPECT_EQ(view->onEndOfSpin(), nullptr);
    EXPECT_EQ(view->onEndOfFreeSpin(), nullptr);
    EXPECT_EQ(view->onFreeSpinStart(), nullptr);
    EXPECT_EQ(view->onFreeSpinOver(), nullptr);
}

TEST_F(SlotsTemplateViewSequencesTest, a_preview_fades_in_at_its_reel_and_fades_out_hidden_when_the_reel_ends) {
    open();
    auto preview = view->getControl("AntiPreview_4");
    // The preview turns visible at once but starts at alpha 0, so it is already in place over reel
    // 4 before anything shows. The position is compared with the engine's own reel coordinates for
    // reel set 0.
    view->onAnticipation(true, 4, false, false);
    EXPECT_TRUE(preview->visible());
    EXPECT_EQ(preview->alpha(), 0);
    EXPECT_EQ(preview->x(), view->reelEngine()->getReelX(0, 4));
    EXPECT_EQ(preview->y(), view->reelEngine()->getReelY(0, 4));
    run(2);
    EXPECT_EQ(preview->alpha(), 1) << "faded in over 0.1 s";
    // The first argument false ends the anticipation. The control has to stay visible until its
    // fade-out completes; hiding it right away would cut the fade off.
    view->onAnticipation(false, 4, true, true);
    EXPECT_TRUE(preview->visible()) << "still fading";
    run(6);
    EXPECT_FALSE(preview->visible());
    // A reel without a preview, or outside the reels, is skipped.
    view->onAnticipation(true, 1, false, false);
    // No expectation follows, since returning normally is the check: index 9 lies past the five
    // reels and must not be used to look anything up.
    view->onAnticipation(true, 9, false, false);
}

TEST_F(SlotsTemplateViewSequencesTest, a_bonus_frame_is_centred_on_the_landed_symbol_and_its_mask_starts_at_the_reel_top) {
    // The symbol name and the extra control are both set before open(), because the screen
    // collects its anticipation controls while it loads.
    spec->bonusAnticipationSymbolNames = {"S9"};
    extraControls = group("AntiBonusBG_3");
    open();
    auto frameControl = view->getControl("AntiBonusBG_3");
    ASSERT_TRUE(frameControl);
    auto mask = std::make_shared<Quad>(60, 180);
    frameControl->setMask(mask);
    auto drum = std::dynamic_pointer_cast<DrumReel>(view->reelEngine());
    // The window is a list of rows, top first, each with one name per reel. S9 therefore sits in
    // row 2 of reel 3, which is where the 2 and the 3 in the expected position come from.
    SlotsTemplateView::Window window{{"S0", "S0", "S0", "S0", "S0"}, {"S0", "S0", "S0", "S0", "S0"}, {"S0", "S0", "S0", "S9", "S0"}};
    drum->checkForFakeAnticipation(window, {});
    view->setContextValue("anticipationType", Value("bonus"));
    view->showAnticipationReel(3);
    // The offset is read back from the drum, as it shifts the landed symbol upwards by that
    // fraction of a cell. With 60 by 60 cells and no gaps, x is 20 + 180 + 30 = 230 and y is 30 +
    // 120 - 60 * o + 30 = 180 - 60 * o.
    const double o = drum->getWindowOffset(3);
    EXPECT_TRUE(frameControl->visible());
    EXPECT_EQ(frameControl->x(), 20 + 3 * (60 + 0) + 60 / 2);
    EXPECT_EQ(frameControl->y(), 30 + 2 * (60 + 0) - o * (60 + 0) + 60 / 2);
    // The mask is placed in the frame's own coordinates, whose origin is the centre of the landed
    // symbol. Half a cell left gives -30, and two rows plus half a cell up gives -150, so the 60
    // by 180 mask covers the reel's three rows from the top.
    EXPECT_EQ(mask->x(), -60 / 2);
    EXPECT_EQ(mask->y(), -60 * 2 - 60 / 2);
    run(2);
    EXPECT_EQ(frameControl->alpha(), 1);
    view->hideAnticipationReels();
    run(6);
    EXPECT_FALSE(frameControl->visible());
}

TEST_F(SlotsTemplateViewSequencesTest, script_cells_keep_one_object_each_and_a_cell_outside_the_grid_does_nothing) {
    auto scripting = openAs<ScriptingView>();
    SEStickyWildAction action;
    action.style = "cell";
    // The last two arguments are reel and row, and the grid is indexed the same way, reel first.
    // Reel 3, row 2 gives x = 3 * 60 + 30 = 210 and y = 2 * 60 + 30 = 150.
    scripting->scriptInstantiateStickyWild(action, "Base", "S1", 3, 2);
    ASSERT_TRUE(view->stickyWildGrid());
    const auto held = (*view->stickyWildGrid())[3][2];
    ASSERT_TRUE(held);
    EXPECT_EQ(held->x(), 3 * 60 + 30) << "reel x (w + hGap) + w / 2 in its clip container";
    EXPECT_EQ(held->y(), 2 * 60 + 30);
    EXPECT_EQ(held->parent(), view->reelEngine()->getClipContainer(0, 3));
    // A script may ask for a cell that is already filled. The object held there must stay the same
    // one, otherwise two objects would lie on top of each other.
    scripting->scriptInstantiateStickyWild(action, "Base", "S1", 3, 2);
    EXPECT_EQ((*view->stickyWildGrid())[3][2], held) << "no second object";
    // Zero is a valid reel and a valid row, so the bounds check must not treat it as missing.
    scripting->scriptInstantiateStickyWild(action, "Base", "S1", 0, 0);
    EXPECT_TRUE((*view->stickyWildGrid())[0][0]) << "the first cell is a cell";

    // The grid has five reels of three rows, so these are one past the last reel, one past the
    // last row, and a negative reel. The three refusals together leave a single report, not one
    // per call.
    for (auto [reel, row] : std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {0, 3}, {-1, 0}})
        scripting->scriptInstantiateStickyWild(action, "Base", "S1", reel, row);
    EXPECT_EQ(reports->reports.size(), 1u) << "one report";

    // Returning the symbols drops the whole grid and also takes each object off its clip
    // container. The local pointer still holds the object, which allows its parent to be checked
    // afterwards.
    view->returnStickyWildSymbols();
    EXPECT_FALSE(view->stickyWildGrid());
    EXPECT_FALSE(held->parent());
}

TEST_F(SlotsTemplateViewSequencesTest, free_spins_make_and_drop_the_grids_on_machines_that_draw_overlays) {
    // The flag goes into the spec before the screen opens. Even with it set there is no overlay
    // grid until free spins start, and both grids are gone again once they are over.
    spec->drawPayLineOverlayMultiplierSymbols = true;
    auto scripting = openAs<ScriptingView>();
    EXPECT_FALSE(view->paylineOverlayGrid());
    view->onFreeSpinStart();
    ASSERT_TRUE(view->paylineOverlayGrid());
    ASSERT_TRUE(view->stickyWildGrid());
    // The outer size is the reel count and the inner size the row count, so an entry is read as
    // [reel][row].
    EXPECT_EQ(view->paylineOverlayGrid()->size(), 5u);
    EXPECT_EQ((*view->paylineOverlayGrid())[0].size(), 3u);
    EXPECT_FALSE(view->hasPaylineOverlayMultiplierSymbol(0, 0));
    // Reel 7 is outside the grid, and the query answers false instead of indexing past the end.
    EXPECT_FALSE(view->hasPaylineOverlayMultiplierSymbol(7, 0));
    SEPaylineOverlayAction overlay;
    overlay.style = "cell";
    scripting->scriptInstantiatePaylineOverlay(overlay, "Free", "S1", 0, 0);
    EXPECT_TRUE(view->hasPaylineOverlayMultiplierSymbol(0, 0));
    EXPECT_FALSE(view->hasPaylineOverlayMultiplierSymbol(0, 1));
    view->onFreeSpinOver();
    EXPECT_FALSE(view->paylineOverlayGrid());
    EXPECT_FALSE(view->stickyWildGrid());
}

TEST_F(SlotsTemplateViewSequencesTest, the_mystery_reveal_places_the_first_replaced_symbol_on_every_replaced_cell_in_row_order) {
    animations = R"json({
        "Reveal": {"tweenType": "motion.Tween", "duration": 0.2, "to": {"alpha": 1}}
    })json";
    open();
    auto answer = std::make_shared<SlotsBetResponse>();
    auto mystery = std::make_shared<MysterySymbolPositions>();
    // Rows come first here too, so REPLACE marks reel 1 of row 0, reel 0 of row 1 and reel 4 of
    // row 2.
    mystery->replaceLocations = {{"KEEP", "REPLACE", "KEEP", "KEEP", "KEEP"},
                                 {"REPLACE", "KEEP", "KEEP", "KEEP", "KEEP"},
                                 {"KEEP", "KEEP", "KEEP", "KEEP", "REPLACE"}};
    // Going row by row, the first replaced cell is row 0, reel 1, which holds "cell". The other
    // two replaced cells hold S5 and S4, yet they must show "cell" as well, since one symbol is
    // chosen for the whole reveal.
    mystery->window = {{"S0", "cell", "S2", "S3", "S4"}, {"S5", "S6", "S7", "S8", "S9"}, {"S0", "S1", "S2", "S3", "S4"}};
    answer->machineExtraInfo = mystery;
    // The screen takes the positions from the spin answer it hears, so the answer has to be
    // dispatched before the sequence is built.
    betResponse->dispatch(Value(answer));
    view->buildAndPlayMysterySequence("Reveal", "", "Assets");
    EXPECT_TRUE(view->localProcessManager()->hasAnimation("MysterySequence"));
    run(10);
    const auto& styles = view->reelEngine()->instantiatedStyles;
    ASSERT_EQ(styles.size(), 3u);
    const auto clip = view->reelEngine()->getClipContainer(0, 0);
    // Positions are compared in global coordinates because the placed objects need not share a
    // parent. For reel 1, row 0 the expected point is the origin plus 30 + 60 = 90 across and 30
    // down.
    const Point origin = clip->localToGlobal(Point{0, 0});
    const std::vector<std::pair<int, int>> cells{{1, 0}, {0, 1}, {4, 2}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(styles[i]->name(), "cell");
        const Point global = styles[i]->parent()->localToGlobal(Point{styles[i]->x(), styles[i]->y()});
        EXPECT_EQ(global.x, origin.x + 30 + cells[i].first * 60) << i;
        EXPECT_EQ(global.y, origin.y + cells[i].second * 60 + 30) << i;
    }
}

// The answer arrives without extra machine information, so no sequence is registered, and the
// unknown animation name "Reveal" does no harm.
TEST_F(SlotsTemplateViewSequencesTest, no_mystery_positions_no_reveal) {
    open();
    betResponse->dispatch(Value(std::make_shared<SlotsBetResponse>()));
    view->buildAndPlayMysterySequence("Reveal", "", "Assets");
    EXPECT_FALSE(view->localProcessManager()->hasAnimation("MysterySequence"));
}

}  // namespace
}  // namespace lumi::testing
