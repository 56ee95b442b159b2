/*
 * Checks how the drum reel engine swaps, hides, animates and rebuilds the symbols standing in its
 * cells. The fixture builds a screen from an in-memory layout, gives three symbols a recording
 * image and starts the engine at fixed stops, so a test can predict which strip entry stands in
 * which cell. Tests call the engine, then read the cells, the strip, the children of the clip
 * container and the calls noted by the images. Fades run on the global tween clock, so time passes
 * for them only when a test advances frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/TweenClock.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/util/IAnimatedContainer.h"
#include "screen/util/IAnimationStoppable.h"
#include "src/slots/support/DrumReelBed.h"

namespace lumi::testing {
namespace {

// A symbol image that has one animation, "win", and writes down what it is told.
class PlayingSprite : public Sprite, public IAnimatedContainer, public IAnimationStoppable {
public:
    bool hasAnimation(std::string_view name) const override { return name == "win"; }
    // Keeps just the name; the flag and the value passed along are dropped, so tests can compare
    // plain lists of names.
    void play(std::string_view name, bool, const Value&) override { plays.emplace_back(name); }
    void stopAnimation() override { ++stops; }
    std::vector<std::string> plays;
    int stops = 0;
};

// The drum reel's world with a second screen whose "playing" style plays; the symbols S11, F1
// and Wild show it, the others the plain cell. Reels stand at 10 (the window S10, S11, S0),
// reel 2 at 0 (S0, S1, S2, with S11 in the row above). Frames also advance the tween clock.
class DrumReelSymbolsTest : public DrumReelBed {
protected:
    // The order matters: the class has to be registered and the bundle ready before the screen is
    // made from them, and the symbols' images are changed before the spec goes to the engine. The
    // tween clock is global and outlives a fixture, so tweens left from an earlier test are killed
    // first.
    DrumReelSymbolsTest() {
        TweenClock::global().killAll();
        // Guards against adding the class again when the registry already holds it.
        if (!registry->findClass("test.PlayingSprite"))
            registry->add(ReflectClassBuilder<PlayingSprite>("test.PlayingSprite")
                              .group(kLayoutElements)
                              .extends<Sprite>()
                              .constructor<>());
        const std::string cell =
            R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 135}, {"value": 135}], "params": {"name": "cell"}, "customParams": {}})";
        // The image nests the plain cell, so it brings the same 135 by 135 quad as the other
        // symbols.
        const std::string playing = R"({"cls": "test.PlayingSprite", "params": {"name": "playing"}, "customParams": {}, "children": [)" +
                                    cell + "]}";
        // "clip" is the container the symbols go into; "Assets" holds the two styles that a
        // symbol's image can name.
        readyBundle("SymbolReels", {{"Default_layout", layout(sprite("clip") + "," + sprite("Assets", cell + "," + playing))}});
        screen = std::make_shared<JournalScreen>("SymbolReels");
        add(screen);
        frame(2);
        clip = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl("clip"));
        auto spec = machine();
        for (const auto& s : spec->symbols)
            if (s->name == "S11" || s->name == "F1" || s->name == "Wild") s->image = "playing";
        // With 12 strip entries, S0 to S11, the stop 10 shows the entries 10, 11 and, wrapped
        // round, 0 in rows 0 to 2.
        makeEngine([](DrumReel&) {}, {10, 10, 0, 10, 10}, spec);
    }
    // A fade still running would otherwise stay on the global clock after the test's objects are
    // gone.
    ~DrumReelSymbolsTest() override { TweenClock::global().killAll(); }

    // Moves both clocks by the same amount, the engine first. With step() alone the fades would
    // stand still.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            step();
            TweenClock::global().advance(FRAME);
        }
    }
    // Rows 0 to 2 are the window; -1 and 3 are the cells just above and below it. The result is
    // null for an empty cell.
    std::shared_ptr<BaseSymbol> at(int reelIndex, int row) { return engine->getVisibleSymbolDisplayObject(reelIndex, row); }
    std::shared_ptr<BaseSymbol> fetch(const std::string& name, int reelIndex) {
        return engine->getSymbolDisplayObject(name, reelIndex);
    }
    // Null when there is no symbol, when it has no children, or when its first child is not the
    // recording image, as for symbols that show the plain cell.
    static PlayingSprite* face(const std::shared_ptr<BaseSymbol>& symbol) {
        return symbol && symbol->numChildren() > 0 ? dynamic_cast<PlayingSprite*>(symbol->getChildAt(0).get()) : nullptr;
    }
    // An empty list means either that nothing was played or that the symbol has no recording
    // image, so expect emptiness only of S11, F1 or Wild.
    static std::vector<std::string> plays(const std::shared_ptr<BaseSymbol>& symbol) {
        const PlayingSprite* f = face(symbol);
        return f ? f->plays : std::vector<std::string>{};
    }
    // Prefers the engine's own entry; a name its spec lacks falls back to the symbol made by the
    // helper of the base class.
    std::shared_ptr<Symbol> spec(const std::string& name) {
        auto found = engine->spec()->getSymbolByName(name);
        return found ? found : symbol(name);
    }
};

TEST_F(DrumReelSymbolsTest, an_inserted_symbol_takes_the_cell_the_place_in_depth_and_the_strip_entry) {
    const auto old = at(1, 1);
    ASSERT_TRUE(old);
    // Read before the insert, because the old symbol is no longer a child of the clip afterwards.
    const int depth = clip->getChildIndex(old.get());
    auto wild = fetch("Wild", 1);
    engine->insertSymbolAtPosition(wild, 1, 1, 0.5);

    EXPECT_TRUE(old->pooled());
    EXPECT_EQ(old->parentPointer(), nullptr);
    EXPECT_EQ(at(1, 1), wild);
    EXPECT_EQ(clip->getChildIndex(wild.get()), depth);
    // Symbols are placed by their centre: reel 1 gives 1 * 135 + 67.5 = 202.5 across, and row 1
    // gives the same down.
    EXPECT_DOUBLE_EQ(wild->x(), 135 + 67.5);
    EXPECT_DOUBLE_EQ(wild->y(), 135 + 67.5);
    EXPECT_EQ(wild->reelIndex, 1);
    // The strip index is the stop plus the row: 10 + 1 = 11.
    EXPECT_EQ(wild->symbolIndex, 11);
    EXPECT_EQ(wild->rowIndex, 1);
    EXPECT_EQ(wild->alpha(), 0);
    // The 0.5 s fade is still under way after 15 frames and over after 31. The old symbol was
    // pooled at the insert and does not wait for it.
    frames(15);
    EXPECT_GT(wild->alpha(), 0);
    EXPECT_LT(wild->alpha(), 1);
    frames(16);
    EXPECT_EQ(wild->alpha(), 1);

    // Lay-outs keep it; the strip is restored during the next spin, also when the reel had not
    // landed before the insert.
    engine->refreshReels();
    EXPECT_EQ(at(1, 1), wild);
    // The insert writes the name into the reel's strip as well, and this is why a lay-out, which
    // goes by the strip, keeps the symbol.
    EXPECT_EQ(reel(1).symbols[11], "Wild");
    engine->spin();
    ASSERT_GT(stepUntil([&] { return reel(1).restored; }), 0);
    EXPECT_EQ(reel(1).symbols[11], "S11");
}

TEST_F(DrumReelSymbolsTest, a_cell_without_fade_shows_the_inserted_symbol_at_once_and_rows_outside_the_window_are_placed) {
    auto wild = fetch("Wild", 0);
    // Row -1 at stop 10 is strip entry 9, and its centre lies at -135 + 67.5 = -67.5, above the
    // window.
    engine->insertSymbolAtPosition(wild, 0, -1, 0);
    EXPECT_EQ(at(0, -1), wild);
    // No frame has run yet, so the full alpha comes from the insert itself and not from a tween.
    EXPECT_EQ(wild->alpha(), 1);
    EXPECT_DOUBLE_EQ(wild->y(), -135 + 67.5);
    EXPECT_EQ(reel(0).symbols[9], "Wild");
}

TEST_F(DrumReelSymbolsTest, hide_then_insert_fills_the_cells_at_once_while_the_hidden_symbols_fade_out) {
    // The pointers are taken now because at() stops returning these objects as soon as they are
    // hidden, although they stay in the clip while they fade.
    const std::vector<std::shared_ptr<BaseSymbol>> hidden = {at(2, 0), at(2, 1), at(2, 2)};
    engine->hideSymbolsOnReel(2, 0.5);
    std::vector<std::shared_ptr<BaseSymbol>> inserted;
    for (int row = 0; row < 3; ++row) {
        inserted.push_back(fetch("Wild", 2));
        engine->insertSymbolAtPosition(inserted.back(), 2, row, 0.25);
    }
    for (int row = 0; row < 3; ++row) EXPECT_EQ(at(2, row), inserted[row]);
    // After 15 frames the 0.25 s fade-in is complete while the 0.5 s fade-out is still running, so
    // both sets can be told apart by alpha.
    frames(15);
    for (const auto& s : hidden) {
        EXPECT_GT(s->alpha(), 0);
        EXPECT_LT(s->alpha(), 1);
        EXPECT_EQ(s->parentPointer(), clip.get());
        EXPECT_FALSE(s->pooled());
    }
    for (const auto& s : inserted) EXPECT_EQ(s->alpha(), 1);
    frames(16);
    for (const auto& s : hidden) {
        EXPECT_TRUE(s->pooled());
        EXPECT_EQ(s->parentPointer(), nullptr);
        // Alpha is back at 1 in the pool; an object handed out again would otherwise start
        // invisible.
        EXPECT_EQ(s->alpha(), 1);
    }
    // The end of the old fades must not empty the cells that were filled meanwhile.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(at(2, row), inserted[row]);
}

TEST_F(DrumReelSymbolsTest, hidden_cells_stay_empty_until_the_next_lay_out) {
    // NaN makes every ordering comparison false, so it counts as no fade time just like 0 and -1.
    // The expectation below is therefore written as !(seconds > 0); seconds <= 0 would be false
    // for NaN.
    for (const double seconds : {0.5, 0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(seconds);
        engine->refreshReels();
        const auto above = at(3, -1), below = at(3, 3), top = at(3, 0);
        engine->hideSymbolsOnReel(3, seconds);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(at(3, row), nullptr);
        EXPECT_EQ(at(3, -1), above);
        EXPECT_EQ(at(3, 3), below);
        // Without a time to fade over the objects go back at once.
        EXPECT_EQ(top->pooled(), !(seconds > 0));
        frames(31);
        EXPECT_TRUE(top->pooled());
        // The end of the fade does not refill the cells; it takes the refresh that follows.
        for (int row = 0; row < 3; ++row) EXPECT_EQ(at(3, row), nullptr);
        engine->refreshReels();
        EXPECT_EQ(at(3, 0)->name(), "S10");
    }
}

TEST_F(DrumReelSymbolsTest, replacing_visible_symbols_reads_the_strip_and_looks_up_through_substitutions) {
    engine->addToMyReplaces("S11", "F1", 4);  // reel 4 shows F1 where its strip has S11
    engine->addToMyReplaces("Wild", "F0", 3);
    // The substitutions were added after the cells were built, so the cells have to be rebuilt to
    // show them.
    engine->forceRefreshReels();
    ASSERT_EQ(at(4, 1)->name(), "F1");
    ASSERT_EQ(at(2, -1)->name(), "S11");

    // A reel of -1 stands for every reel. Reel 4 shows F1 but matches because its strip says S11,
    // and reel 3 ends up with F0 because Wild is itself substituted there.
    engine->replaceVisibleSymbol(spec("S11"), spec("Wild"), -1);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S10", "Wild", "S0"}));
    EXPECT_EQ(shown(1), (std::vector<std::string>{"S10", "Wild", "S0"}));
    EXPECT_EQ(shown(2), (std::vector<std::string>{"S0", "S1", "S2"}));
    EXPECT_EQ(at(2, -1)->name(), "S11");  // outside the window
    EXPECT_EQ(shown(3), (std::vector<std::string>{"S10", "F0", "S0"}));
    EXPECT_EQ(shown(4), (std::vector<std::string>{"S10", "Wild", "S0"}));
    EXPECT_EQ(at(0, 1)->alpha(), 1);

    // Limited to reel 1, so the S10 of reel 0 stays.
    engine->replaceVisibleSymbol(spec("S10"), spec("Wild"), 1);
    EXPECT_EQ(shown(1), (std::vector<std::string>{"Wild", "Wild", "S0"}));
    EXPECT_EQ(shown(0)[0], "S10");
    // A replacement the machine does not know leaves the cell as it was.
    engine->replaceVisibleSymbol(spec("S0"), symbol("Nope"), -1);
    EXPECT_EQ(shown(0)[2], "S0");
}

TEST_F(DrumReelSymbolsTest, animating_visible_symbols_by_name_matches_the_strip_and_is_not_recorded) {
    engine->addToMyReplaces("S11", "F1", 4);
    engine->forceRefreshReels();
    engine->animateVisibleSymbolsByName({"F1"}, "win", -1);
    EXPECT_TRUE(plays(at(4, 1)).empty());  // its strip says S11

    // Several names may be given, and S5, which stands in no window here, does no harm. Reel 2 is
    // left out because its S11 is in row -1.
    engine->animateVisibleSymbolsByName({"S11", "S5"}, "win", -1);
    for (int r : {0, 1, 3, 4}) EXPECT_EQ(plays(at(r, 1)), (std::vector<std::string>{"win"})) << r;
    EXPECT_TRUE(plays(at(2, -1)).empty());  // above the window
    engine->animateVisibleSymbolsByName({"S11"}, "win", 0);
    EXPECT_EQ(plays(at(0, 1)).size(), 2u);
    EXPECT_EQ(plays(at(1, 1)).size(), 1u);

    // Plays started by name do not enter the list of animated symbols, so stopping all of them
    // does not reach this image and its count must not move.
    const int stops = face(at(0, 1))->stops;
    engine->stopAllAnimationSymbols();
    EXPECT_EQ(face(at(0, 1))->stops, stops);
    EXPECT_TRUE(engine->animatedSymbols().empty());
}

TEST_F(DrumReelSymbolsTest, animating_by_name_and_row_reads_the_objects_in_one_row_or_all) {
    engine->addToMyReplaces("S11", "F1", 4);
    engine->forceRefreshReels();
    // Row 0 holds S10 or S0 on the five reels, so neither name matches there, even though row 1
    // has both.
    engine->animateVisibleSymbolsByNameAndRow({"F1", "S11"}, "win", 0);
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(plays(at(r, 1)).empty()) << r;
    // A row of -1 stands for all rows. Unlike the call without a row, this one compares the name
    // of the object shown, so F1 is found on reel 4.
    engine->animateVisibleSymbolsByNameAndRow({"F1"}, "win", -1);
    EXPECT_EQ(plays(at(4, 1)).size(), 1u);  // the object's name counts here
    EXPECT_TRUE(plays(at(0, 1)).empty());
    engine->animateVisibleSymbolsByNameAndRow({"S11"}, "win", 1);
    EXPECT_EQ(plays(at(0, 1)).size(), 1u);
}

TEST_F(DrumReelSymbolsTest, a_new_symbol_set_rebuilds_every_cell_with_the_same_strip_entries) {
    // Holds 25 objects, 5 reels by rows -1 to 3, with row -1 first; index 1 is therefore reel 0,
    // row 0.
    std::vector<std::shared_ptr<BaseSymbol>> before;
    for (int r = 0; r < 5; ++r)
        for (int row = -1; row < 4; ++row) before.push_back(at(r, row));
    const auto names = [&] {
        std::vector<std::string> out;
        for (int r = 0; r < 5; ++r)
            for (int row = -1; row < 4; ++row) out.push_back(at(r, row) ? at(r, row)->name() : "-");
        return out;
    };
    const auto shownBefore = names();

    engine->setSymbolSetIndex(1, false);
    EXPECT_EQ(at(0, 0), before[1]);  // nothing at once

    engine->setSymbolSetIndex(2, true);
    EXPECT_EQ(names(), shownBefore);
    // The objects of the former set are disposed of, not merely taken out of their cells.
    for (const auto& old : before) EXPECT_TRUE(old->isDisposed());
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(at(r, 0)->symbolSetIndex, 2);
        EXPECT_EQ(at(r, 0)->parentPointer(), clip.get());
    }
    // Exactly one object per cell: the old 25 have left the clip.
    EXPECT_EQ(clip->numChildren(), 25);
}

TEST_F(DrumReelSymbolsTest, a_visible_object_is_swapped_in_place_and_the_old_one_pooled_under_the_override) {
    const auto old = at(1, 0);
    const int depth = clip->getChildIndex(old.get());
    auto wild = fetch("Wild", 1);
    // The cell is found by strip index, so the new object must carry the index of the one it
    // replaces.
    wild->symbolIndex = old->symbolIndex;
    engine->replaceVisibleSymbolDisplayObject(wild, -1);
    EXPECT_EQ(at(1, 0), wild);
    EXPECT_EQ(clip->getChildIndex(wild.get()), depth);
    EXPECT_DOUBLE_EQ(wild->x(), old->x());
    EXPECT_DOUBLE_EQ(wild->y(), old->y());
    EXPECT_EQ(engine->pooledCount(0, "S10-1"), 1u);
    EXPECT_TRUE(old->pooled());

    // No visible object of that strip index: nothing changes.
    auto stray = fetch("Wild", 1);
    // Reel 1 at stop 10 has the entries 9, 10, 11, 0 and 1 in its five cells, so 5 matches none of
    // them.
    stray->symbolIndex = 5;
    engine->replaceVisibleSymbolDisplayObject(stray);
    EXPECT_EQ(stray->parentPointer(), nullptr);
    EXPECT_EQ(shown(1), (std::vector<std::string>{"Wild", "S11", "S0"}));
}

TEST_F(DrumReelSymbolsTest, a_forced_refresh_replaces_every_kept_cell_and_offsets_can_be_matched) {
    // Holding the old objects keeps their memory in use, so a different pointer below does mean a
    // different object.
    std::vector<std::shared_ptr<BaseSymbol>> before;
    for (int row = -1; row < 4; ++row) before.push_back(at(0, row));
    engine->forceRefreshReels();
    for (int row = -1; row < 4; ++row) {
        EXPECT_NE(at(0, row), before[row + 1]) << row;
        EXPECT_EQ(at(0, row)->name(), before[row + 1]->name()) << row;
    }
    EXPECT_EQ(clip->numChildren(), 25);

    const auto top = at(3, 0);
    // Reel 3 takes over the offset of reel 2 and goes from 10 to 0. Its cells keep the objects of
    // the former offset until they are laid out again.
    engine->matchReelOffsets(0, 2, 3);
    EXPECT_EQ(reel(3).offset, 0);
    EXPECT_EQ(at(3, 0), top);  // not laid out
    engine->matchReelOffsets(0, 2, 9);  // no such reel
    engine->giveWild();
    EXPECT_EQ(reel(3).offset, 0);
}

}  // namespace
}  // namespace lumi::testing
