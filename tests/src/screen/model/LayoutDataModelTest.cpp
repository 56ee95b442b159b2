/*
 * Tests the store of layout objects, which reads the index of a packed file at once but decodes an
 * object when it is first asked for. An entry therefore starts out waiting, counted by
 * pendingCount, and moves to the decoded objects seen through layoutData. Several tests check the
 * two sides separately, because replacing, deleting and failing treat waiting and decoded entries
 * differently. Warnings and errors are read from a recording console and a recording reporter that
 * the fixture maps into the injector.
 */
#include "screen/model/LayoutDataModel.h"

#include <gtest/gtest.h>

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "src/screen/model/PackedLayoutFixture.h"
#include "src/server/support/RecordingErrorReporter.h"
#include "support/RecordingConsole.h"

namespace lumi::test {
namespace {

using Lines = std::vector<std::string>;

class LayoutDataModelTest : public ::testing::Test {
protected:
    // The console and the reporter are mapped before the store is instantiated, so that the
    // injector can supply them. No barrier signal is mapped, so this store is the one without it.
    LayoutDataModelTest() {
        injector->mapInstance<ConsoleModel>(console);
        injector->mapInstance<IClientErrorReporter>(errors);
        store = injector->instantiate<LayoutDataModel>();
    }

    // Turns the layouts into "path=name" lines in the order of the container, which the tests
    // expect to be sorted by path.
    Lines paths(const ILayoutDataModel::Layouts& layouts) const {
        Lines out;
        for (const auto& [path, value] : layouts) out.push_back(path + "=" + nameOf(value));
        return out;
    }

    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    std::shared_ptr<testing::RecordingErrorReporter> errors = std::make_shared<testing::RecordingErrorReporter>();
    std::shared_ptr<LayoutDataModel> store;
};

TEST_F(LayoutDataModelTest, a_dialog_of_the_name_wins_and_objects_are_decoded_on_first_use) {
    store->init(packed({{"a", layout("plain a")}, {"dialogs/a", layout("dialog a")}, {"b", layout("plain b")}}));
    EXPECT_TRUE(store->isReady());
    EXPECT_TRUE(store->layoutData().empty()) << "nothing is decoded by reading the index";
    EXPECT_EQ(store->pendingCount(), 3u);

    struct Row {
        const char* path;
        const char* found;
    };
    for (const Row& row : {Row{"a", "dialog a"}, Row{"b", "plain b"}, Row{"dialogs/a", "dialog a"}, Row{"a", "dialog a"}}) {
        std::optional<Value> found = store->getLayoutData(row.path);
        ASSERT_TRUE(found) << row.path;
        EXPECT_EQ(nameOf(*found), row.found) << row.path;
    }
    // Asking for "a" found "dialogs/a", so the plain "a" has not been decoded yet. It turns up in
    // the next check, because getAllLayoutData decodes whatever still waits.
    EXPECT_EQ(paths(store->layoutData()), (Lines{"b=plain b", "dialogs/a=dialog a"}));
    EXPECT_EQ(paths(store->getAllLayoutData()), (Lines{"a=plain a", "b=plain b", "dialogs/a=dialog a"}));
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_TRUE(console->lines.empty());
}

TEST_F(LayoutDataModelTest, a_missing_path_warns_and_gives_none_while_has_looks_under_both_names) {
    store->init(packed({{"dialogs/x", layout("x")}, {"y", layout("y")}}));
    store->addLayoutData("z", layout("z"));

    EXPECT_FALSE(store->getLayoutData("a"));
    EXPECT_EQ(console->lines, (Lines{"WARNING Layout Data 'a' not found."}));
    for (const char* path : {"x", "dialogs/x", "y", "z"}) EXPECT_TRUE(store->hasLayoutData(path)) << path;
    // The prefix is added to the name asked for but not taken away: "x" finds "dialogs/x", while
    // "dialogs/y" does not find the plain "y". A bare folder name is no path either.
    for (const char* path : {"a", "dialogs/y", "dialogs"}) EXPECT_FALSE(store->hasLayoutData(path)) << path;
    // Two and not three, since "z" was handed over as an object and never waited.
    EXPECT_EQ(store->pendingCount(), 2u) << "asking whether a path exists decodes nothing";
}

TEST_F(LayoutDataModelTest, another_file_replaces_waiting_entries_of_its_paths_and_a_stored_object_is_kept_as_given) {
    store->init(packed({{"a", layout("first a")}, {"b", layout("first b")}}));
    // Decodes "b" before the second file arrives, while "a" is left waiting and can be replaced by
    // the entry of the same path.
    EXPECT_EQ(nameOf(*store->getLayoutData("b")), "first b");
    store->addLayouts(packed({{"a", layout("second a")}, {"c", layout("second c")}}));
    store->addLayoutData("d", layout("given d"));
    EXPECT_EQ(paths(store->getAllLayoutData()),
              (Lines{"a=second a", "b=first b", "c=second c", "d=given d"}));
}

TEST_F(LayoutDataModelTest, deleting_by_filter_drops_matching_decoded_objects_and_leaves_waiting_ones) {
    store->init(packed({{"lobby/one", layout("one")}, {"lobby/two", layout("two")}, {"slots/three", layout("three")}}));
    // One of the two lobby entries is decoded and the other left waiting, so that the filter meets
    // both kinds.
    store->getLayoutData("lobby/one");
    store->getLayoutData("slots/three");

    store->setDisableDeleteLayout(true);
    store->deleteLayoutsByFilter("^lobby/");
    EXPECT_EQ(paths(store->layoutData()), (Lines{"lobby/one=one", "slots/three=three"})) << "deleting is disabled";

    store->setDisableDeleteLayout(false);
    store->deleteLayoutsByFilter("^lobby/");
    EXPECT_EQ(paths(store->layoutData()), (Lines{"slots/three=three"}));
    EXPECT_EQ(nameOf(*store->getLayoutData("lobby/two")), "two") << "a waiting entry is still decoded later";
    // A deleted object does not fall back to its entry in the file; the path is gone until it is
    // added again.
    EXPECT_FALSE(store->hasLayoutData("lobby/one"));

    // An unclosed group is not a valid regular expression. It has to end in an error line with
    // nothing deleted, not in an exception that reaches the caller.
    store->deleteLayoutsByFilter("(");
    EXPECT_EQ(paths(store->layoutData()), (Lines{"lobby/two=two", "slots/three=three"}));
    ASSERT_EQ(console->lines.size(), 1u);
    EXPECT_EQ(console->lines[0].rfind("ERROR deleteLayoutsByFilter: the filter '(' is no regular expression", 0), 0u);
}

TEST_F(LayoutDataModelTest, a_bad_file_is_reported_and_leaves_the_store_as_it_was) {
    store->init(packed({{"a", layout("a")}}));
    std::vector<uint8_t> bad = packedBytes({{"b", layout("b")}});
    // Byte 3 is the low byte of the big-endian index end. It changes from 19 (8 header bytes and
    // an entry of 2 + 1 + 8) to 127, while the file has 31 bytes.
    bad[3] = 0x7f;  // the index end far past the file
    store->addLayouts(ByteArray::make(bad));

    const std::string message = "Packed layout file: the index end 127 lies outside the file of " +
                                std::to_string(bad.size()) + " bytes";
    EXPECT_EQ(console->lines, (Lines{"ERROR " + message}));
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].name, "LayoutDataModel");
    EXPECT_EQ(errors->reports[0].message, message);
    EXPECT_EQ(paths(store->getAllLayoutData()), (Lines{"a=a"}));
}

TEST_F(LayoutDataModelTest, an_object_that_does_not_decode_is_reported_once_and_then_not_found) {
    std::vector<uint8_t> file = packedBytes({{"a", layout("a")}, {"b", layout("b")}});
    // Objects lie in the order of their entries, so cutting two bytes from the end damages "b"
    // alone. The index is still accepted, and the damage shows when "b" is decoded.
    file.resize(file.size() - 2);
    store->init(ByteArray::make(file));

    EXPECT_FALSE(store->getLayoutData("b"));
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].message.rfind("Layout Data 'b' could not be decoded: ", 0), 0u);
    EXPECT_EQ(console->lines.back(), "WARNING Layout Data 'b' not found.");
    EXPECT_FALSE(store->hasLayoutData("b"));
    EXPECT_EQ(paths(store->getAllLayoutData()), (Lines{"a=a"}));
    // The failed entry was dropped at the first attempt, so decoding everything does not meet it
    // again and adds no second report.
    EXPECT_EQ(errors->reports.size(), 1u);
}

TEST_F(LayoutDataModelTest, not_ready_and_empty_until_init_and_the_barrier_counts_only_after_an_init_with_a_file) {
    auto barrier = std::make_shared<BaseSignal>();
    // The signal must be mapped before the store is instantiated. The fixture's own store was made
    // earlier and therefore has none, which the last lines of this test rely on.
    injector->mapInstance(barrier, "InitialDataBarrier");
    auto withBarrier = injector->instantiate<LayoutDataModel>();
    EXPECT_FALSE(withBarrier->isReady());
    EXPECT_FALSE(withBarrier->initialDataBarrierHit());
    EXPECT_FALSE(withBarrier->hasLayoutData("a"));

    withBarrier->init();
    barrier->dispatch();
    EXPECT_TRUE(withBarrier->isReady());
    EXPECT_FALSE(withBarrier->initialDataBarrierHit()) << "an init without a file does not listen";
    EXPECT_EQ(LayoutDataModel::instance(), withBarrier.get());

    withBarrier->init(packed({{"a", layout("a")}}));
    EXPECT_FALSE(withBarrier->initialDataBarrierHit());
    barrier->dispatch();
    EXPECT_TRUE(withBarrier->initialDataBarrierHit());

    // Releases the only owner, which must clear the instance pointer and end the listening;
    // otherwise the dispatch below would reach a destroyed store.
    withBarrier.reset();
    EXPECT_EQ(LayoutDataModel::instance(), nullptr);
    barrier->dispatch();  // the dead store no longer listens

    store->init(packed({{"a", layout("a")}}));
    EXPECT_TRUE(store->isReady());
    EXPECT_FALSE(store->initialDataBarrierHit()) << "without the named signal nothing arrives";
}

}  // namespace
}  // namespace lumi::test
