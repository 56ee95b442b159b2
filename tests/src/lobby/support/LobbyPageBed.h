#pragma once

// The lobby of LobbyBed with real page layouts: every page type's slots carry the card
// controls (a "Game" body with its two faces, the buttons, the lock panel and its label, the
// description on its plate, the mystery badge, the jackpot meter with its odometer and the
// blackjack figures), and a "Decks" label after the slots. Parts of a slot can be left out.

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/mediator/lobby/LobbyPageMediator.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/Page.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/CompressedTexture.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

// What a page's slots leave out; everything is there by default.
struct PageSlotParts {
    bool lockButton = true;
    bool switches = true;
    bool join = true;
    bool meter = true;
    // The tournament card's terms, timers and join label.
    bool tournament = false;
    // The promotion card's frames, counters and badges, on every slot but the first.
    bool promotion = false;
};

class LobbyPageBed : public LobbyBed {
protected:
    LobbyPageBed() {
        registerControlsElements(*registry);
        viewMap.mapType<LayoutSubView>();
    }

    static std::string node(const std::string& cls, const std::string& name, const std::string& tag,
                            const std::string& children = "", const std::string& params = "") {
        std::string out = R"({"cls": ")" + cls + R"(", "customParams": {)" +
                          (tag.empty() ? "" : R"("tag": ")" + tag + "\"") + R"(}, "params": {"name": ")" + name +
                          "\"" + params + "}";
        if (cls == "scene.display.Quad") out += R"(, "constructorParams": [{"value": 8}, {"value": 8}])";
        if (!children.empty()) out += R"(, "children": [)" + children + "]";
        return out + "}";
    }
    std::string slot(int s) const {
        const std::string i = std::to_string(s);
        std::vector<std::string> c = {
            node("scene.display.Sprite", "Card" + i, "Game",
                 node("scene.display.Quad", "Front" + i, "Front") + "," + node("scene.display.Quad", "Back" + i, "Back")),
            node("layout.extensions.SimpleButton", "GameButton" + i, "GameButton", "",
                 R"(, "width": 100, "height": 100)"),
            node("scene.display.Quad", "LockSlide" + i, "LockSlide"),
            node("scene.display.Quad", "Lock" + i, "Lock"),
            node("control.controls.Label", "LockLabel" + i, "LockLabel"),
            node("scene.display.Sprite", "Plate" + i, "", node("control.controls.Label", "Desc" + i, "GameDesc")),
            node("scene.display.Quad", "Mystery" + i, "MysteryJackpot"),
            node("layout.extensions.LabelOdometer", "Decks" + i, "NumberOfDecks"),
            node("layout.extensions.LabelOdometer", "Min" + i, "MinBet"),
            node("layout.extensions.LabelOdometer", "Max" + i, "MaxBet")};
        if (slotParts.lockButton) c.push_back(node("layout.extensions.SimpleButton", "LockButton" + i, "LockButton"));
        if (slotParts.switches) {
            c.push_back(node("layout.extensions.SimpleButton", "FrontSwitch" + i, "FrontSwitchButton"));
            c.push_back(node("layout.extensions.SimpleButton", "BackSwitch" + i, "BackSwitchButton"));
        }
        if (slotParts.join) c.push_back(node("layout.extensions.SimpleButton", "Join" + i, "JoinButton"));
        if (slotParts.meter) {
            c.push_back(node("scene.display.Sprite", "Meter" + i, "ProgressiveMeter",
                             node("layout.extensions.LabelOdometer", "Amount" + i, "ProgressiveAmount")));
        }
        if (slotParts.tournament) {
            for (const char* tag : {"FrontGameIcon", "BackGameIcon"})
                c.push_back(node("control.controls.ImageLoader", tag + i, tag));
            c.push_back(node("scene.display.Sprite", "BuyInRoot" + i, "BuyInRoot",
                             node("layout.extensions.LabelOdometer", "BuyIn" + i, "BuyIn")));
            c.push_back(node("scene.display.Quad", "TimerBarFill" + i, "TimerBarFill"));
            for (const char* place : {"First", "Second", "Third", "Fourth"}) {
                const std::string row = std::string(place) + "PrizeRow", label = std::string(place) + "PrizeLabel";
                c.push_back(node("scene.display.Sprite", row + i, row, node("layout.extensions.LabelOdometer", label + i, label)));
            }
            for (const char* tag : {"MaxPlayers", "MinPlayers", "NumberOfSpins"})
                c.push_back(node("layout.extensions.LabelOdometer", tag + i, tag));
            for (const char* tag : {"FrontTimerLabel", "BackTimerLabel", "MaxPrizeLabel", "PrizeDenomLabel",
                                    "PrizeDenomShadow", "JoinLabel"})
                c.push_back(node("control.controls.Label", tag + i, tag));
        }
        if (slotParts.promotion && s > 0) {
            for (const char* tag : {"PriceLabel", "ChipsLabel"}) {
                const std::string frame = std::string(tag) + "Container";
                c.push_back(node("scene.display.Sprite", frame + i, frame, node("layout.extensions.LabelOdometer", tag + i, tag)));
            }
            c.push_back(node("scene.display.Sprite", "SaleLabelContainer" + i, "SaleLabelContainer",
                             node("control.controls.Label", "SaleLabel" + i, "SaleLabel")));
            c.push_back(node("scene.display.Quad", "ComingSoonContainer" + i, "ComingSoonContainer"));
        }
        std::string joined;
        for (const auto& child : c) joined += (joined.empty() ? "" : ",") + child;
        return node("scene.display.Sprite", "Slot" + i, "", joined);
    }
    std::string pageLayout(int slots) const {
        std::string children;
        for (int s = 0; s < slots; ++s) children += slot(s) + ",";
        children += node("control.controls.Label", "Decks", "");
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "page"},)"
               R"( "children": [)" +
               children + "]}}";
    }
    // The page layouts of the bed's page types, before the lobby opens; a type in `without`
    // has none.
    void readyPageLayouts(const std::vector<std::string>& without = {}) {
        std::vector<std::pair<std::string, std::string>> layouts;
        const std::pair<const char*, int> types[] = {
            {"Featured", 3}, {"Talls", parts.tallSlots}, {"Item", 4}, {"Shorts", 3}, {"Tournament", 3}};
        for (const auto& [type, slots] : types) {
            if (std::find(without.begin(), without.end(), type) != without.end()) continue;
            layouts.emplace_back(std::string(type) + "_layout", pageLayout(slots));
        }
        readyBundle("Lobby", layouts);
    }
    // A 4 by 2 picture of that name in the bundle.
    void readyTexture(const std::string& bundleName, const std::string& name) {
        auto bundle = bed.manager->createResourceBundle(bundleName);
        auto bytes = CompressedTexture::encode(PixelBuffer(4, 2, 0xFF336699));
        auto resource = bed.manager->insertResource("images2/" + name + ".png", ResourceTypes::texture(),
                                                    Value(ByteArray::make(bytes)));
        bundle->insertResourceItem(ResourceTypes::texture(), name, resource);
    }

    std::shared_ptr<LobbyView> openWithPages() {
        readyPageLayouts();
        return open();
    }
    // The page views the list shows, in list order.
    std::vector<std::shared_ptr<LobbyPageView>> shownPages() const {
        std::vector<std::shared_ptr<LobbyPageView>> out;
        if (!lobby || !lobby->list()) return out;
        for (const auto& renderer : lobby->list()->itemRenderers()) {
            if (auto page = dynamic_cast<Page*>(renderer.get()); page && page->contents()) out.push_back(page->contents());
        }
        return out;
    }
    std::shared_ptr<LobbyPageView> shownPage(const std::string& type) const {
        for (const auto& page : shownPages())
            if (page->typeName() == type) return page;
        return nullptr;
    }
    std::shared_ptr<LobbyPageMediator> pageMediator(const std::shared_ptr<LobbyPageView>& page) const {
        return std::dynamic_pointer_cast<LobbyPageMediator>(mediatorMap.mediatorOf(page));
    }
    // The ids of the textures asked for and missing, in order, since the last call.
    Lines missingTextures() {
        Lines out;
        const Lines all = errors();
        for (std::size_t i = seenErrors_; i < all.size(); ++i) {
            const std::string& line = all[i];
            const std::string prefix = "Missing texture \"";
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 2));
        }
        seenErrors_ = all.size();
        return out;
    }
    static std::shared_ptr<LobbyCardData> card(const std::string& type, int32_t specId, const std::string& theme = "") {
        auto made = std::make_shared<LobbyCardData>();
        made->_type = type;
        made->specId = specId;
        made->theme = theme;
        return made;
    }
    // A touch of the phase whose target is the control.
    static TouchEvent touchOn(const std::shared_ptr<DisplayObject>& target, TouchPhase phase) {
        Touch touch(1, phase, Point{0, 0});
        touch.setTarget(target);
        return TouchEvent({touch});
    }

public:
    PageSlotParts slotParts;

private:
    std::size_t seenErrors_ = 0;
};

}  // namespace lumi::testing
