/*
 * Pins the contents of the four class reference lists, their merging into one list without
 * repeats, and the check that sorts unresolvable classes into unresolved and pending. The first
 * two tests read the real lists, so adding or removing a class there means changing the counts
 * here. The last test uses made-up references and resolvers and depends on none of the lists.
 */
#include "core/util/ClassReferenceCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/BlackjackClassReferences.h"
#include "core/util/ClassReferences.h"
#include "core/util/CommonClassReferences.h"
#include "core/util/SlotsClassReferences.h"

namespace lumi {
namespace {

bool lists(const std::vector<ClassReference>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const ClassReference& r) { return r.name == name; });
}

// These sizes are exact, and their sum feeds the merged total in the next test: 215 listings less
// 34 repeats gives 181.
TEST(ClassReferenceCheckTest, each_list_holds_its_classes) {
    // The socket client two of the lists name has no counterpart here.
    EXPECT_EQ(BlackjackClassReferences::classes().size(), 48u);
    EXPECT_EQ(ClassReferences::classes().size(), 42u);
    EXPECT_EQ(SlotsClassReferences::classes().size(), 104u);
    EXPECT_EQ(CommonClassReferences::classes().size(), 21u);
    EXPECT_TRUE(lists(BlackjackClassReferences::classes(), "DealerDoneAction"));
    EXPECT_TRUE(lists(CommonClassReferences::classes(), "PlayerDay"));
    EXPECT_TRUE(lists(ClassReferences::classes(), "JsonWriter"));
    EXPECT_TRUE(lists(SlotsClassReferences::classes(), "SEStopMusicAction"));
    for (const auto* list : {&BlackjackClassReferences::classes(), &ClassReferences::classes(),
                             &SlotsClassReferences::classes(), &CommonClassReferences::classes()}) {
        for (const ClassReference& ref : *list) {
            // The full name ends in the listed name, after a package.
            const std::string suffix = "." + std::string(ref.name);
            // The strict size comparison demands a package before the dot: ".Bonus" ends in its
            // suffix but is no longer than it, so it would fail.
            EXPECT_TRUE(ref.fullName.size() > suffix.size() && ref.fullName.ends_with(suffix)) << ref.fullName;
        }
    }
}

TEST(ClassReferenceCheckTest, a_class_listed_in_several_lists_is_one_class) {
    const auto all = ClassReferenceCheck::allReferences();
    for (std::string_view name : {"GameSettings", "SpinAction", "AnimationTween", "ChipAmountData", "Bonus"}) {
        // Exactly one match is required, so a name lost in the merge fails as well as one kept
        // twice.
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const ClassReference& r) { return r.name == name; }), 1)
            << name;
    }
    // Shows that the merge had real repeats to remove: both names stand in two lists.
    EXPECT_TRUE(lists(ClassReferences::classes(), "GameSettings"));
    EXPECT_TRUE(lists(SlotsClassReferences::classes(), "GameSettings"));
    EXPECT_TRUE(lists(ClassReferences::classes(), "SpinAction"));
    EXPECT_TRUE(lists(SlotsClassReferences::classes(), "SpinAction"));
    // Each class once: 48 + 42 + 104 + 21 listings, of which 34 repeat a class listed before.
    EXPECT_EQ(all.size(), 181u);
}

TEST(ClassReferenceCheckTest, names_a_creator_cannot_resolve_are_grouped_by_subsystem) {
    const std::vector<ClassReference> refs = {
        {"Found", ClassCreator::Records, "dataModel.Found", 2},
        {"Lost", ClassCreator::Records, "dataModel.Lost", 2},
        {"Label", ClassCreator::LayoutElements, "ui.controls.Label", 6},
        {"Card", ClassCreator::LayoutElements, "tables.view.Card", 12},
        {"Reel", ClassCreator::DataModels, "util.Reel", 2},
    };
    // The resolvers match on the full name; given the short "Found" or "Card", they would resolve
    // nothing.
    const std::map<ClassCreator, ClassReferenceCheck::Resolver> resolvers = {
        {ClassCreator::Records, [](std::string_view n) { return n == "dataModel.Found"; }},
        {ClassCreator::LayoutElements, [](std::string_view n) { return n == "tables.view.Card"; }},
    };
    // The last argument names the subsystems whose classes must resolve. Lost and Reel belong to 2
    // and count as unresolved, while Label belongs to 6 and is only pending.
    const auto result = ClassReferenceCheck::check(refs, resolvers, {2});
    EXPECT_FALSE(result.ok());
    // A creator without a resolver resolves nothing; a pending subsystem's class that resolves
    // already is not listed.
    EXPECT_EQ(result.unresolved, (std::map<int, std::vector<std::string>>{{2, {"Lost", "Reel"}}}));
    EXPECT_EQ(result.pending, (std::map<int, std::vector<std::string>>{{6, {"Label"}}}));
    EXPECT_EQ(result.report(), "subsystem 2 (unresolved): Lost, Reel\nsubsystem 6 (pending): Label\n");
    // With no subsystem required, the same misses no longer make the result fail.
    EXPECT_TRUE(ClassReferenceCheck::check(refs, resolvers, {}).ok());
}

}  // namespace
}  // namespace lumi
