/*
 * Checks the helpers that prepare views: copying a spec's fields into a view context, finding
 * ancestors, passing resource bundles down, and dressing buttons from texture atlases. The tests
 * use real display objects, bundles and atlases, and tell results apart by identity or by a
 * distinct texture width. atlasOf builds the atlases with such widths, and skinWidths reads them
 * back from a button after the helper has run. A recording console catches the errors logged for
 * textures that cannot be resolved.
 */
#include "screen/util/BaseViewUtil.h"

#include <gtest/gtest.h>

#include <map>

#include "core/record/RecordClass.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "support/RecordingConsole.h"

namespace lumi::test {
namespace {

using Lines = std::vector<std::string>;

// A spec with a field of every kind the view context takes or leaves.
class MachineSpec : public BaseSpec {
    LUMI_RECORD(MachineSpec)
    std::string title = "Lucky";
    int32_t reels = 5;
    uint32_t rows = 3;
    double rtp = 0.96;
    bool turbo = true;
    // Being const it can only be read, which is enough for it to reach the context.
    const std::string family = "classic";
    std::vector<int32_t> stops{1, 2};
    std::shared_ptr<MachineSpec> bonus;
    static inline const std::string VERSION = "v2";
    // A getter registered as read-only lands in the context like a field, as "lines=20".
    int32_t lines() const { return 20; }
    void setSecret(std::string) {}
};

const ClassInfo& MachineSpec::classInfo() {
    // Built on the first call and shared from then on. The order of registration shows in the test
    // below: reels, rows, rtp, turbo, family and lines reach the context in this order, while
    // stops, VERSION, bonus and secret leave no entry. A field added here changes the expected
    // list if it holds a primitive.
    static const ClassInfo info = RecordClass<MachineSpec>("test.MachineSpec")
                                      .extends<BaseSpec>()
                                      .field("title", &MachineSpec::title)
                                      .field("reels", &MachineSpec::reels)
                                      .field("stops", &MachineSpec::stops)
                                      .staticField("VERSION", &MachineSpec::VERSION)
                                      .field("rows", &MachineSpec::rows)
                                      .field("rtp", &MachineSpec::rtp)
                                      .field("turbo", &MachineSpec::turbo)
                                      .field("family", &MachineSpec::family)
                                      .field("bonus", &MachineSpec::bonus)
                                      .readOnly("lines", &MachineSpec::lines)
                                      .writeOnly<std::string>("secret", &MachineSpec::setSecret)
                                      .build();
    return info;
}

// Turns a value into short text so that whole contexts can be compared as lists of strings.
std::string describe(const Value& v) {
    if (v.isNull()) return "null";
    if (auto s = v.asString()) return std::string(*s);
    if (auto b = v.asBool()) return *b ? "true" : "false";
    if (auto n = v.asNumber()) {
        std::string text = std::to_string(*n);
        // std::to_string writes six decimals, so 0.96 arrives as "0.960000" and is cut to "0.96".
        // A whole 5 is first cut to "5.", and the next line takes off the point.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // Lists and objects end up here, so one that slipped into the context would appear as an extra
    // entry and fail the comparison.
    return v.kindName();
}

TEST(BaseViewUtil, the_view_context_takes_the_primitive_fields_of_the_spec_and_its_bases) {
    MachineSpec spec;
    spec.setId(42);
    auto context = Object::make();
    // Set beforehand to show both outcomes: "title" is overwritten by the spec but keeps its first
    // place, while "theme" has no matching field and stays as it was.
    context->set("title", Value("from the screen"));
    context->set("theme", Value("kept"));

    BaseViewUtil::initializeViewContext(*context, spec);
    Lines entries;
    for (const auto& [name, value] : context->members()) entries.push_back(std::string(name) + "=" + describe(value));
    EXPECT_EQ(entries, (Lines{"title=Lucky", "theme=kept", "id=42", "minimumClientVersion=null", "reels=5", "rows=3",
                              "rtp=0.96", "turbo=true", "family=classic", "lines=20"}))
        << "no list, record, static constant or write-only field";

    // A null value is replaced by a new object, so the caller's variable must be taken by
    // reference.
    Value none;
    BaseViewUtil::initializeViewContext(none, spec);
    ASSERT_TRUE(none.asObject());
    EXPECT_EQ(describe(none["title"]), "Lucky");
    EXPECT_EQ(describe(none["id"]), "42");
}

TEST(BaseViewUtil, ancestors_are_found_by_name_and_by_class_nearest_first) {
    auto outer = std::make_shared<Sprite>();
    outer->setName("panel");
    auto button = std::make_shared<ui::Button>();
    // Shares its name with the outer Sprite, so a search for "panel" from the leaf proves that the
    // nearest one wins.
    button->setName("panel");
    auto inner = std::make_shared<Sprite>();
    inner->setName("inner");
    auto leaf = std::make_shared<Sprite>();
    outer->addChild(button);
    button->addChild(inner);
    inner->addChild(leaf);

    EXPECT_EQ(BaseViewUtil::getParentByName("panel", *leaf), button);
    EXPECT_EQ(BaseViewUtil::getParentByName("inner", *leaf), inner);
    EXPECT_EQ(BaseViewUtil::getParentByName("inner", *inner), nullptr) << "the child itself is no ancestor";
    EXPECT_EQ(BaseViewUtil::getParentByName("nowhere", *leaf), nullptr);
    EXPECT_EQ(BaseViewUtil::getParentByClass<ui::Button>(*leaf), button);
    // The leaf is a Sprite too, yet inner is expected: the search by class begins at the parent,
    // like the one by name.
    EXPECT_EQ(BaseViewUtil::getParentByClass<Sprite>(*leaf), inner);
    EXPECT_EQ(BaseViewUtil::getParentByClass<ui::Button>(*button), nullptr);
}

TEST(BaseViewUtil, a_sub_view_gets_what_its_ancestors_bundles_hold_and_it_lacks_the_outermost_first) {
    auto services = std::make_shared<ResourceServices>();
    auto resource = [&] { return std::make_shared<JSONResource>(services); };
    // Keyed by address, which works because the test holds the views for as long as the map is
    // read.
    std::map<const DisplayObject*, std::shared_ptr<ResourceBundle>> bundles;
    auto view = [&](const std::string& bundleName) {
        auto v = std::make_shared<Sprite>();
        // A view without a name gets no bundle. The one between screen and panel makes sure that
        // such a gap does not end the climb.
        if (!bundleName.empty()) bundles[v.get()] = std::make_shared<ResourceBundle>(bundleName);
        return v;
    };
    // The child is not added to the tree; its future parent is passed to the helper as an argument
    // instead.
    auto screen = view("Screen"), plain = view(""), panel = view("Panel"), child = view("Child");
    screen->addChild(plain);
    plain->addChild(panel);

    const auto json = ResourceTypes::json();
    // Each one is a separate object, so comparing pointers shows which bundle an item came from.
    auto screenData = resource(), screenSounds = resource(), panelData = resource(), panelOwn = resource(),
         childOwn = resource();
    bundles[screen.get()]->insertResourceItem(json, "Data", screenData);
    bundles[screen.get()]->insertResourceItem(json, "Sounds", screenSounds);
    bundles[panel.get()]->insertResourceItem(json, "Data", panelData);
    bundles[panel.get()]->insertResourceItem(json, "Panel", panelOwn);
    // Held by nobody else here; it is in the way only so that the child's own "Sounds" has a rival
    // in both ancestors.
    bundles[panel.get()]->insertResourceItem(json, "Sounds", resource());
    bundles[child.get()]->insertResourceItem(json, "Sounds", childOwn);

    // The screen comes first and supplies "Data"; its "Sounds" is passed over because the child
    // has that already. The panel then adds only "Panel", as "Data" is filled by now. Going from
    // the inside out would leave panelData in the child.
    BaseViewUtil::addParentResourceBundle(*child, panel, [&](const DisplayObject& d) {
        // Uses find because operator[] would insert an empty entry for a view that has no bundle.
        auto it = bundles.find(&d);
        return it == bundles.end() ? nullptr : it->second;
    });
    const auto& mine = *bundles[child.get()];
    EXPECT_EQ(mine.getResource(json, "Data"), screenData) << "the outermost ancestor comes first";
    EXPECT_EQ(mine.getResource(json, "Panel"), panelOwn);
    EXPECT_EQ(mine.getResource(json, "Sounds"), childOwn) << "the child's own item stays";
    EXPECT_EQ(bundles[panel.get()]->getResource(json, "Data"), panelData) << "ancestors are not changed";
}

// Builds an atlas whose regions differ in width alone. They all lie at the origin and overlap,
// which does no harm as the tests read nothing but the width.
std::shared_ptr<TextureAtlas> atlasOf(const std::vector<std::pair<std::string, int>>& regions) {
    auto atlas = std::make_shared<TextureAtlas>(std::make_shared<Texture>(std::make_shared<TextureRoot>(64, 64)));
    for (const auto& [name, width] : regions) {
        atlas->addRegion(name, TextureAtlas::Region{Rectangle{0, 0, static_cast<double>(width), 4}, std::nullopt, false});
    }
    return atlas;
}

// The width of the texture each state's skin shows; 0 for none, -1 for the skin it had before.
std::map<std::string, int> skinWidths(const ui::Button& button, const std::shared_ptr<DisplayObject>& before) {
    std::map<std::string, int> out;
    for (std::string_view state : {ui::Button::STATE_UP, ui::Button::STATE_HOVER, ui::Button::STATE_DOWN,
                                   ui::Button::STATE_DISABLED}) {
        auto skin = button.getSkinForState(state);
        auto image = std::dynamic_pointer_cast<Image>(skin);
        // The comparison with the earlier skin comes first. With null passed as the earlier skin,
        // a state that has no skin therefore reads -1, not 0.
        out[std::string(state)] = skin == before ? -1 : image ? static_cast<int>(image->texture()->width()) : 0;
    }
    return out;
}

TEST(BaseViewUtil, a_button_takes_its_state_skins_from_the_suffixed_atlas_textures) {
    using Widths = std::map<std::string, int>;
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, int>> textures;
        bool hasDisableState;
        Widths skins;
    };
    // The first two rows belong together: "Go_Selected" wins the down state with 4 over the 3 of
    // "Go_Select", which is used when it stands alone. In the third row a disabled texture exists
    // but the flag is false, so that state keeps its old skin.
    const Row rows[] = {
        {"every suffix",
         {{"Go_NonFocus", 1}, {"Go_Focus", 2}, {"Go_Select", 3}, {"Go_Selected", 4}, {"Go_Disable", 5}},
         true,
         {{"up", 1}, {"hover", 2}, {"down", 4}, {"disabled", 5}}},
        {"select alone", {{"Go_Select", 3}}, true, {{"up", -1}, {"hover", -1}, {"down", 3}, {"disabled", -1}}},
        {"no disabled state", {{"Go_NonFocus", 1}, {"Go_Disable", 5}}, false,
         {{"up", 1}, {"hover", -1}, {"down", -1}, {"disabled", -1}}},
        {"another name's textures", {{"Stop_NonFocus", 1}}, true,
         {{"up", -1}, {"hover", -1}, {"down", -1}, {"disabled", -1}}},
    };
    for (const Row& row : rows) {
        ui::Button button;
        // One marker skin is set for the four states first, so a state the helper leaves alone can
        // be told from one it clears.
        auto before = std::make_shared<Sprite>();
        for (const char* state : {"up", "hover", "down", "disabled"}) button.setSkinForState(state, before);
        BaseViewUtil::initializeButton(*atlasOf(row.textures), button, "Go", row.hasDisableState);
        EXPECT_EQ(skinWidths(button, before), row.skins) << row.what;
    }
}

TEST(BaseViewUtil, a_radio_button_shows_the_pointer_at_six_tenths_in_its_selected_states_only) {
    ui::ToggleButton radio;
    // Icons are put in place beforehand to show that the helper removes them from the unselected
    // states.
    radio.setIconForState("up", std::make_shared<Sprite>());
    radio.setIconForState("disabled", std::make_shared<Sprite>());
    BaseViewUtil::initializeRadioButton(*atlasOf({{"Pick_NonFocus", 7}, {"PreActPointer", 10}}), radio, "Pick");

    EXPECT_EQ(skinWidths(radio, nullptr)["up"], 7);
    for (const char* state : {"up", "down", "hover", "disabled"}) EXPECT_FALSE(radio.getIconForState(state)) << state;
    auto pointer = std::dynamic_pointer_cast<Image>(radio.getIconForState("upAndSelected"));
    ASSERT_TRUE(pointer);
    // This is the width of the texture, which the scale of 0.6 does not change.
    EXPECT_EQ(pointer->texture()->width(), 10);
    EXPECT_DOUBLE_EQ(pointer->scaleX(), 0.6);
    EXPECT_DOUBLE_EQ(pointer->scaleY(), 0.6);
    for (const char* state : {"downAndSelected", "hoverAndSelected", "disabledAndSelected"})
        EXPECT_EQ(radio.getIconForState(state), pointer) << state;
}

TEST(BaseViewUtil, the_second_form_looks_in_the_given_atlas_before_the_bundles_atlases) {
    ResourceManager manager(ResourceManager::Collaborators{});
    auto textureManifest = Object::make();
    textureManifest->set("ui", Value("Buttons"));
    manager.initializeTextureManifest(Value(textureManifest));
    auto bundle = std::make_shared<ResourceBundle>("Lobby");

    ui::Button button;
    // The atlas is a temporary and is passed as a raw pointer. It lives until the end of this
    // statement, which covers the call but nothing that would use the pointer later.
    BaseViewUtil::initializeButton2(manager, bundle, button, "ui/Go", atlasOf({{"ui/Go_Focus", 2}}).get());
    EXPECT_EQ(skinWidths(button, nullptr), (std::map<std::string, int>{{"up", -1}, {"hover", 2}, {"down", -1},
                                                                        {"disabled", -1}}))
        << "the bundle holds no loaded atlas, so only the given one answers";
}

TEST(BaseViewUtil, atlas_references_are_declared_for_textures_the_manifest_knows_and_logged_for_the_rest) {
    auto console = std::make_shared<testing::RecordingConsole>();
    ResourceManager::Collaborators collaborators;
    collaborators.console = console;
    ResourceManager manager(collaborators);
    auto textureManifest = Object::make();
    textureManifest->set("lobby", Value("LobbyAtlas"));
    manager.initializeTextureManifest(Value(textureManifest));
    ResourceBundle bundle("Lobby");

    // Only the part "lobby" is in the manifest, so the first id leads to "LobbyAtlas". The second
    // has an unknown first part and the third has no slash; either one is logged, and the loop
    // carries on after the error.
    BaseViewUtil::addTextureAtlasReferences(manager, bundle, {"lobby/chip", "slots/reel", "bare"});
    ASSERT_TRUE(bundle.findItem(ResourceTypes::textureAtlas(), "LobbyAtlas"));
    EXPECT_EQ(bundle.findItem(ResourceTypes::textureAtlas(), "LobbyAtlas")->url0, "images2/LobbyAtlas.json");
    EXPECT_EQ(console->lines, (Lines{"ERROR getAtlasByTextureId returned NULL for textureId: slots/reel",
                                     "ERROR getAtlasByTextureId returned NULL for textureId: bare"}));
}

}  // namespace
}  // namespace lumi::test
