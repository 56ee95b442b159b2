/*
 * Drives a single blackjack card on a test bed that supplies its layer, its texture lookup and an
 * error recorder. Adding the card to the stage resets it to a face-down resting state, after which
 * a two-character code sets its name, rank glyph, suit signs and picture. Whether the card is face
 * up is kept apart from the code, so either can change without the other. The codes that cannot be
 * drawn, a missing lookup and missing parts end in error reports, which the tests read back from
 * the bed.
 */
#include "tables/layout/extensions/BlackjackCard.h"

#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/reflect/ReflectRegistry.h"
#include "src/tables/support/CardBed.h"
#include "tables/util/TablesCardClasses.h"

namespace lumi {
namespace {

using testing::CardBed;

// A part counts as shown only when it is visible and holds the very texture the bed has under that
// name. A name the bed does not know makes the map's at throw.
bool shows(const std::shared_ptr<Image>& part, const char* texture, const CardBed& bed) {
    return part->visible() && part->texture() == bed.assets->textures.at(texture);
}

TEST(BlackjackCardTest, each_addition_to_the_stage_puts_the_card_at_rest_face_down) {
    CardBed bed;
    auto card = bed.card(0, 0);
    EXPECT_EQ(card->name(), "Xx");
    EXPECT_FALSE(card->isFaceUp());
    EXPECT_TRUE(card->back()->visible());
    EXPECT_DOUBLE_EQ(card->pivotX(), 50);
    EXPECT_DOUBLE_EQ(card->pivotY(), 70);

    // As an animation cut short by a purge leaves it.
    card->setCardFace("Qs");
    // Each property is moved off its resting value here, so the checks after the second addition
    // cannot pass by chance.
    card->setIsFaceUp(true);
    card->setVisible(false);
    card->setAlpha(0.3);
    card->setRotation(0.7);
    card->setScaleX(0);
    card->setScaleY(0.85);
    card->setPivot(100, 70);
    // The card has to leave the layer and be added again, because the addition is what triggers
    // the reset.
    card->removeFromParent();
    bed.layer->addChild(card);
    EXPECT_EQ(card->name(), "Xx");
    EXPECT_FALSE(card->isFaceUp());
    EXPECT_FALSE(card->front()->visible());
    EXPECT_TRUE(card->back()->visible());
    EXPECT_TRUE(card->visible());
    EXPECT_DOUBLE_EQ(card->alpha(), 1);
    EXPECT_DOUBLE_EQ(card->rotation(), 0);
    EXPECT_DOUBLE_EQ(card->scaleX(), 1);
    EXPECT_DOUBLE_EQ(card->scaleY(), 1);
    EXPECT_DOUBLE_EQ(card->pivotX(), 50) << "the pivot back at the centre";
    EXPECT_DOUBLE_EQ(card->pivotY(), 70);
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST(BlackjackCardTest, a_code_shows_its_rank_glyph_suit_signs_and_face_picture) {
    CardBed bed;
    auto card = bed.card(0, 0);
    const struct {
        const char* code;
        const char* suit;
        uint32_t tint;
        const char* face;  // none: hidden
    } rows[] = {
        {"Th", "Heart", 0xD30E11, nullptr}, {"Qs", "Spade", 0x000000, "Queen"}, {"Jc", "Club", 0x000000, "Jack"},
        {"Kd", "Diamond", 0xD30E11, "King"}, {"Ah", "Heart", 0xD30E11, nullptr}, {"2c", "Club", 0x000000, nullptr},
    };
    for (const auto& row : rows) {
        card->setCardFace(row.code);
        EXPECT_EQ(card->name(), row.code);
        // The first character of the code names the glyph's texture, so "Th" looks up "T". The
        // temporary string lives until the whole expression ends, which keeps its c_str valid
        // during the call.
        EXPECT_TRUE(shows(card->valueGlyph(), std::string(1, row.code[0]).c_str(), bed)) << row.code;
        EXPECT_EQ(card->valueGlyph()->color(), row.tint) << row.code;
        EXPECT_TRUE(shows(card->suitSmall(), row.suit, bed)) << row.code;
        EXPECT_TRUE(shows(card->suit(), row.suit, bed)) << row.code;
        if (row.face) {
            EXPECT_TRUE(shows(card->face(), row.face, bed)) << row.code;
        } else {
            // Only J, Q and K have a picture. The card is reused from row to row, so the ace after
            // the king also shows that the old picture gets hidden.
            EXPECT_FALSE(card->face()->visible()) << row.code;
        }
        EXPECT_FALSE(card->isFaceUp()) << "the face-up state never changes";
    }
    // The same rule from the other side: a card already face up stays so when it gets a new code.
    card->setIsFaceUp(true);
    card->setCardFace("7h");
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_TRUE(card->front()->visible());
    EXPECT_FALSE(card->back()->visible());
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST(BlackjackCardTest, the_face_down_code_only_renames_the_card) {
    CardBed bed;
    auto card = bed.card(0, 0);
    card->setCardFace("Kd");
    // Empties the record of lookups, so that anything listed afterwards was asked for by the
    // face-down code.
    bed.assets->asked.clear();
    card->setCardFace("Xx");
    EXPECT_EQ(card->name(), "Xx");
    EXPECT_TRUE(bed.assets->asked.empty());
    // The king of diamonds drawn before is still in place under the new name; a face-down card may
    // therefore hold an outdated picture.
    EXPECT_TRUE(shows(card->face(), "King", bed));
    EXPECT_TRUE(shows(card->suit(), "Diamond", bed));
    EXPECT_EQ(card->valueGlyph()->color(), 0xD30E11u);
}

TEST(BlackjackCardTest, bad_codes_and_a_card_without_its_lookup_are_reported) {
    CardBed bed;
    auto card = bed.card(0, 0);
    card->setCardFace("Kd");

    // Two characters but not a card: reported, then drawn as far as it goes.
    card->setCardFace("7z");
    // The length passes and the rank is known, so the 7 is drawn. The unknown suit hides both suit
    // signs and leaves the glyph black.
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].message, "Invalid card \"7z\".");
    EXPECT_EQ(card->name(), "7z");
    EXPECT_TRUE(shows(card->valueGlyph(), "7", bed));
    EXPECT_EQ(card->valueGlyph()->color(), 0x000000u);
    EXPECT_FALSE(card->suit()->visible());
    EXPECT_FALSE(card->suitSmall()->visible());
    EXPECT_FALSE(card->face()->visible());

    // Other lengths leave the card as it was.
    card->setCardFace("Kd");
    bed.errors->reports.clear();
    for (const char* code : {"", "K", "Kdd"}) {
        card->setCardFace(code);
        EXPECT_EQ(card->name(), "Kd") << code;
        EXPECT_TRUE(shows(card->face(), "King", bed)) << code;
    }
    ASSERT_EQ(bed.errors->reports.size(), 3u);
    EXPECT_EQ(bed.errors->reports[2].message, "Invalid card \"Kdd\".");

    // So does a card without its asset lookup.
    bed.errors->reports.clear();
    // Without the lookup a valid code is refused before anything changes, the name included, so
    // "Kd" from above remains.
    card->setAssetMediator(nullptr);
    card->setCardFace("Th");
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].message, "No asset mediator.");
    EXPECT_EQ(card->name(), "Kd");

    // A texture missing from the bundles shows the lookup's stand-in.
    card->setAssetMediator(bed.assets);
    card->setCardFace("1s");
    EXPECT_EQ(card->valueGlyph()->texture(), bed.assets->placeholder);
}

TEST(BlackjackCardTest, a_card_without_its_parts_is_reported_once_and_still_takes_codes) {
    CardBed bed;
    auto card = std::make_shared<BlackjackCard>();
    card->setAssetMediator(bed.assets);
    bed.layer->addChild(card);
    // The second addition looks for the parts again, yet the count below must stay at one report.
    card->removeFromParent();
    bed.layer->addChild(card);
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].name, "BlackjackCard");
    card->setCardFace("Qs");
    card->setIsFaceUp(true);
    EXPECT_EQ(card->name(), "Qs");
    // The flag was set to true just above, but the state read back stays false.
    EXPECT_FALSE(card->isFaceUp()) << "no front to show";
}

TEST(BlackjackCardTest, layouts_create_the_card_by_its_name) {
    ReflectRegistry registry;
    registerTablesElements(registry);
    // Registering a second time must leave the class available, as more than one caller may set up
    // the same registry.
    registerTablesElements(registry);
    EXPECT_TRUE(registry.hasClass(kLayoutElements, "layout.extensions.BlackjackCard"));
    EXPECT_EQ(std::string(BlackjackCard::FACE_DOWN), "Xx");
}

}  // namespace
}  // namespace lumi
