#include "tables/layout/extensions/VideoPokerCard3D.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/reflect/ReflectRegistry.h"
#include "src/tables/support/CardBed.h"
#include "support/RecordingConsole.h"
#include "tables/util/TablesCardClasses.h"

namespace lumi {
namespace {

using testing::CardAssets;
using testing::CardBed;

constexpr double kPi = std::numbers::pi;

// A video poker card as the machine's layout makes it, 100 x 140 around its centre, at the
// stage's centre; the assets also hold the ace, the wild deuce and the joker's rank glyph.
struct PokerCardBed : CardBed {
    // The whole tree of parts is hung below the card before the card receives its assets and goes
    // on the layer.
    PokerCardBed() {
        for (const char* name : {"Ace", "Wild", "Z"}) assets->textures[name] = CardAssets::plain(16, 16, 0xFF808080);
        auto group = named(std::make_shared<Sprite>(), "Group");
        group->addChild(named(std::make_shared<Image>(CardAssets::plain(100, 140, 0xFF2050A0)), "Back"));
        auto front = named(std::make_shared<Sprite>(), "Front");
        for (const char* part : {"Value", "SuitSmall", "SuitLarge", "Face"})
            front->addChild(named(std::make_shared<Image>(CardAssets::plain(4, 4, 0xFFFFFFFF)), part));
        for (const char* part : {"Hold_Back", "Hold", "Joker"}) front->addChild(named(std::make_shared<Quad>(20, 10), part));
        group->addChild(front);
        // Centres the 100 x 140 back on the card's own origin, so a rotation turns it about its
        // middle. With the card at (400, 300) it covers x 350 to 450 and y 230 to 370.
        group->setPosition(-50, -70);
        card->addChild(group);
        card->setAssetMediator(assets);
        card->setPosition(400, 300);
        layer->addChild(card);
    }
    // Hands back the same object with its concrete type, so a part can be made, named and added in
    // one expression.
    template <typename T>
    static std::shared_ptr<T> named(std::shared_ptr<T> object, const char* name) {
        object->setName(name);
        return object;
    }
    // at() throws on a name the assets do not hold, so a mistyped expectation fails the test
    // instead of inserting an empty texture and comparing against that.
    std::shared_ptr<Texture> texture(const std::string& name) { return assets->textures.at(name); }

    // The default initialiser runs before the constructor's body, which already adds the group to
    // this card.
    std::shared_ptr<VideoPokerCard3D> card = std::make_shared<VideoPokerCard3D>();
};

TEST(VideoPokerCard3DTest, a_code_shows_its_rank_suit_and_picture_in_the_suit_tint) {
    PokerCardBed bed;
    auto& card = *bed.card;
    struct Row {
        const char* code;
        bool deucesWild;
        // None: hidden (and for the face: no picture).
        const char* suit;
        uint32_t valueTint;
        const char* face;
        uint32_t faceTint;
    };
    // One card through every row: what a row shows never depends on the card before it.
    for (const Row& row : std::vector<Row>{{"Ah", false, "Heart", 0xD30E11, "Ace", 0xFFFFFF},
                                           {"Ks", false, "Spade", 0x000000, "King", 0xFFFFFF},
                                           {"Qd", false, "Diamond", 0xD30E11, "Queen", 0xFFFFFF},
                                           {"Jc", false, "Club", 0x000000, "Jack", 0xFFFFFF},
                                           {"2h", true, "Heart", 0xD30E11, "Wild", 0xD30E11},
                                           {"2c", true, "Club", 0x000000, "Wild", 0x000000},
                                           {"2h", false, "Heart", 0xD30E11, nullptr, 0},
                                           {"Td", true, "Diamond", 0xD30E11, nullptr, 0},
                                           {"9s", false, "Spade", 0x000000, nullptr, 0}}) {
        SCOPED_TRACE(std::string(row.code) + (row.deucesWild ? " wild" : ""));
        // The joker hides the glyph, both suits and the face, so each row has to bring back what
        // it expects to see.
        card.setCardFace("Zs", false);
        card.setCardFace(row.code, row.deucesWild);
        EXPECT_FALSE(card.joker()->visible());
        EXPECT_TRUE(card.valueGlyph()->visible());
        // The first character alone names the glyph: "Td" shows texture "T", and a wild "2h" still
        // shows "2".
        EXPECT_EQ(card.valueGlyph()->texture(), bed.texture(std::string(1, row.code[0])));
        EXPECT_EQ(card.valueGlyph()->color(), row.valueTint);
        for (const auto& suit : {card.suitSmall(), card.suitLarge()}) {
            EXPECT_TRUE(suit->visible());
            EXPECT_EQ(suit->texture(), bed.texture(row.suit));
        }
        // The flag decides the picture of a deuce: "2h" gives "Wild" with it and no face without
        // it. On "Td" the same flag changes nothing.
        EXPECT_EQ(card.face()->visible(), row.face != nullptr);
        if (row.face) {
            EXPECT_EQ(card.face()->texture(), bed.texture(row.face));
            // The wild picture takes the suit's tint, while the ace and court pictures go back to
            // white. Rows without a face are not compared, their tint of 0 being a filler.
            EXPECT_EQ(card.face()->color(), row.faceTint);
        }
    }
}

TEST(VideoPokerCard3DTest, a_joker_of_any_suit_shows_only_the_joker) {
    PokerCardBed bed;
    auto& card = *bed.card;
    // "x" is no suit used by the other codes; the "Z" is enough to make a joker.
    for (const char* code : {"Zs", "Zh", "Zx"}) {
        SCOPED_TRACE(code);
        // A king of hearts first makes the glyph, the face and both suits visible, so their
        // absence below is the joker's doing.
        card.setCardFace("Kh", false);
        card.setCardFace(code, true);
        EXPECT_TRUE(card.joker()->visible());
        for (const auto& part : {card.valueGlyph(), card.face(), card.suitSmall(), card.suitLarge()})
            EXPECT_FALSE(part->visible());
        EXPECT_EQ(card.face()->color(), 0xFFFFFFu) << "nothing else changes";
    }
}

TEST(VideoPokerCard3DTest, a_code_not_two_characters_long_is_logged_and_leaves_the_card_as_it_was) {
    PokerCardBed bed;
    testing::RecordingConsole console;
    auto& card = *bed.card;
    card.setCardFace("Qh", false);
    // "10h" is refused for its three characters; a ten is written with one, as in "Td".
    for (const char* code : {"", "A", "Ahh", "10h"}) {
        SCOPED_TRACE(code);
        // Emptied for each code, so the comparison below demands exactly one line per refused
        // code.
        console.lines.clear();
        card.setCardFace(code, true);
        // The line is compared letter for letter with the code straight after the colon, so the
        // empty code gives a line that ends at the colon.
        EXPECT_EQ(console.lines, std::vector<std::string>{std::string("DEBUG ERROR: Invaild card value in layoutCard:") + code});
        EXPECT_EQ(card.valueGlyph()->texture(), bed.texture("Q"));
        EXPECT_EQ(card.face()->texture(), bed.texture("Queen"));
        EXPECT_EQ(card.suitLarge()->texture(), bed.texture("Heart"));
        EXPECT_TRUE(card.face()->visible());
    }
    // A refused code goes to the console and is not raised as an error report.
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST(VideoPokerCard3DTest, hold_shows_both_hold_marks_and_reads_the_hold_mark) {
    PokerCardBed bed;
    auto& card = *bed.card;
    for (bool held : {true, false, true}) {
        card.setHold(held);
        EXPECT_EQ(card.hold(), held);
        EXPECT_EQ(card.holdMark()->visible(), held);
        EXPECT_EQ(card.holdBack()->visible(), held);
    }
    card.holdBack()->setVisible(false);
    EXPECT_TRUE(card.hold()) << "read from the hold mark alone";
}

TEST(VideoPokerCard3DTest, the_side_the_camera_sees_is_the_one_drawn_after_every_turn) {
    PokerCardBed bed;
    auto& card = *bed.card;
    struct Row {
        // Angles are in radians. The front faces the camera while cos(rotationY) * cos(rotationX)
        // is positive: 1.0 gives 0.54 and the front, 2.0 gives -0.42 and the back, and two half
        // turns give 1 and the front again.
        double rotationY, rotationX;
        bool front;
    };
    for (const Row& row : std::vector<Row>{{kPi, 0, false},
                                           {0, 0, true},
                                           {1.0, 0, true},
                                           {2.0, 0, false},
                                           {-1.0, 0, true},
                                           {0, kPi, false},
                                           {kPi, kPi, true},
                                           {0, -2.0, false}}) {
        SCOPED_TRACE(std::to_string(row.rotationY) + " " + std::to_string(row.rotationX));
        // As a tween or the layout writes it: through the 3D sprite's own setters.
        Sprite3D& sprite = card;
        sprite.setRotationY(row.rotationY);
        // No frame runs before the checks, so the drawn side must be right as soon as this setter
        // returns.
        sprite.setRotationX(row.rotationX);
        EXPECT_EQ(card.front()->visible(), row.front);
        EXPECT_EQ(card.back()->visible(), !row.front);
    }
}

TEST(VideoPokerCard3DTest, face_up_is_the_rotation_zero_and_face_down_the_rotation_pi) {
    PokerCardBed bed;
    auto& card = *bed.card;
    card.setIsFaceUp(false);
    EXPECT_DOUBLE_EQ(card.rotationY(), kPi);
    EXPECT_FALSE(card.isFaceUp());
    EXPECT_TRUE(card.back()->visible());
    card.setIsFaceUp(true);
    EXPECT_EQ(card.rotationY(), 0);
    EXPECT_TRUE(card.isFaceUp());
    EXPECT_TRUE(card.front()->visible());
    // At 0.5 the front still faces the camera, so isFaceUp answers for the exact rotation and not
    // for the side being drawn.
    card.setRotationY(0.5);
    EXPECT_FALSE(card.isFaceUp()) << "half turned is not face up";
}

TEST(VideoPokerCard3DTest, a_card_without_its_parts_still_takes_codes_holds_and_turns) {
    // The plain bed is used here, and the card gets assets and a layer but no "Group", so each
    // call meets missing parts.
    CardBed bed;
    auto card = std::make_shared<VideoPokerCard3D>();
    card->setAssetMediator(bed.assets);
    bed.layer->addChild(card);
    card->setCardFace("Ah", false);
    card->setHold(true);
    card->setIsFaceUp(false);
    // Even after setHold(true) the answer is false, because it is read from a hold mark that is
    // not there. The face-down answer below still works, as it rests on the rotation.
    EXPECT_FALSE(card->hold());
    EXPECT_FALSE(card->isFaceUp());
}

TEST(VideoPokerCard3DTest, layouts_create_the_card_and_the_paytable_by_name) {
    ReflectRegistry registry;
    registerTablesElements(registry);
    // Layouts refer to these classes by string, so the registered names must match letter for
    // letter.
    for (const char* name : {"layout.extensions.VideoPokerCard3D", "layout.extensions.VideoPokerPaytable"})
        EXPECT_TRUE(registry.hasClass(kLayoutElements, name)) << name;
}

}  // namespace
}  // namespace lumi
