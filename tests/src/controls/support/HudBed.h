/*
 * Runs the real ControlsView and ControlsMediator over a small HUD bundle written as JSON text.
 * The bundle's flags decide which controls and animations go into that text, which is then packed
 * with a manifest. The bed's constructor registers the test elements and maps the models, services
 * and signals, so that all of it is in place before start() serves the bundle and adds the view.
 * From then on step() moves frames and tweens together, and tests read the outcome from the
 * controls and the recorded lists.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/animations/ControlsAnimationManager.h"
#include "controls/mediator/ControlsMediator.h"
#include "controls/view/ControlsView.h"
#include "core/model/MessageBoxData.h"
#include "core/signals/DeviceProfileChangedSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "platform/display/Image.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/screen/view/LoadingScreenBed.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/SessionFlowBed.h"

namespace lumi::testing {

// The picture control: an image over a texture of its own until the screen shows another.
class FakePicture : public Image {
public:
    // Brings its own 4 by 4 texture so that it can be built without arguments, as its registration
    // below requires.
    FakePicture() : Image(std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4))) {}
};

// Which controls the HUD bundle's layout holds, and the animations it carries.
struct HudBundle {
    // Each flag set to false leaves its control out of the layout, for tests of a HUD that lacks
    // it.
    bool bar = true;
    bool fill = true;
    bool spark = true;
    bool buyLabels = true;
    bool saleLabels = true;
    // Leaves out only the animation; the fill itself stays in the layout.
    bool moveXpBar = true;
    std::vector<std::string> buttons{"SmBuyButton", "MenuButton", "HomeButton", "FacebookConnectButton"};
    // Host controls of the sub-screens.
    std::vector<std::string> hosts;
    // Also an empty "Default_layout", so that the same bundle serves the stand-in sub-screens.
    bool standInLayout = false;

    // Like element(), returns its entry with a trailing comma, so that entries can be joined in
    // any number; layout() drops the last one.
    static std::string quad(const std::string& name, double width, double x, const std::string& tag = "") {
        return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": )" + std::to_string(width) +
               R"(}, {"value": 10}], "params": {"name": ")" + name + R"(", "x": )" + std::to_string(x) +
               R"(}, "customParams": {)" + (tag.empty() ? "" : R"("tag": ")" + tag + R"(")") + "}},";
    }
    // The extra params are spliced in right after the name, so a non-empty text must begin with
    // its own comma, as in ", \"x\": 60".
    static std::string element(const std::string& cls, const std::string& name, const std::string& tag = "",
                               const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "params": {"name": ")" + name + "\"" + params + R"(}, "customParams": {)" +
               (tag.empty() ? "" : R"("tag": ")" + tag + R"(")") + "}},";
    }
    std::string layout() const {
        std::string children = quad("PlayerChipsMeter", 300, 0) + element("test.Odometer", "PlayerChips") +
                               element("test.Odometer", "Level") + element("test.Picture", "ProfilePic") +
                               element("scene.display.Sprite", "Level_Star");
        // The bar at x 20, 218 wide: a full fill is 200 wide. The fill starts at x 20 and the
        // spark at x 60, so the spark rides 10 to the right of the fill's end... plus the fill's x.
        if (bar) children += quad("LevelXpBar", 218, 20);
        if (fill) children += quad("LevelXpBarFill", 50, 20);
        if (spark) children += element("scene.display.Sprite", "LevelXPParticle", "", R"(, "x": 60)");
        for (const auto& name : buttons) children += element("control.controls.Button", name);
        // Two of each, so that lookups by tag meet more than one control: the names differ (Buy0,
        // Buy1) while the tag is shared.
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            children += element("control.controls.Button", "Buy" + n, "BuyButton", R"(, "label": "BUY")");
            if (buyLabels) children += element("control.controls.Label", "BuyText" + n, "BuyButtonLabel", R"(, "text": "BUY")");
            if (saleLabels) children += element("control.controls.Label", "SaleText" + n, "SaleButtonLabel", R"(, "text": "50% OFF")");
        }
        for (const auto& host : hosts) children += element("scene.display.Sprite", host);
        // Removes the comma after the last entry. The first five children are unconditional, so
        // the text is never empty here.
        children.pop_back();
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "root"},
            "children": [)" + children + "]}}";
    }
    std::string animations() const {
        // The J delimiter is needed because the text holds a parenthesis followed by a quote, in
        // "(XpParticleX)", which would end a plain raw string early. StarBounce and the two Move
        // animations name no target.
        std::string text = R"J({"BuyTease": {"tweenType": "motion.Tween", "target": "Buy0", "duration": 1, "to": {"alpha": 0.5}},
            "StarBounce": {"tweenType": "motion.Tween", "duration": 0.2, "to": {"y": 5}},
            "MoveXpParticle": {"tweenType": "motion.Tween", "duration": 0.5, "ease": "Linear.easeNone", "to": {"x": "(XpParticleX)"}})J";
        if (moveXpBar) {
            text += R"J(, "MoveXpBar": {"tweenType": "motion.Tween", "duration": 0.5, "ease": "Linear.easeNone", "to": {"width": "(XpBarWidth)"}})J";
        }
        // The object is closed only here, after the optional member.
        return text + "}";
    }
    // Packs the resources under their file names, with the manifest listing them as one more
    // entry. A resource has to be added in both places, the manifest and the index.
    std::string bytes() const {
        auto index = Object::make();
        std::string manifest = R"({"Controls_layout.json": {"name": "Controls_layout", "type": "json"},
            "Animation.json": {"name": "Animation", "type": "json"})";
        if (standInLayout) {
            manifest += R"(, "Default_layout.json": {"name": "Default_layout", "type": "json"})";
            index->set("Default_layout.json", Value(std::string(R"({"layout": {"cls": "control.controls.LayoutGroup",
                "customParams": {}, "params": {"name": "root"}, "children": []}})")));
        }
        // The manifest text stays open until now so that the optional layout could still be
        // appended.
        index->set("__manifest", Value(manifest + "}"));
        index->set("Controls_layout.json", Value(layout()));
        index->set("Animation.json", Value(animations()));
        return bundleBytes(index);
    }
};

// The HUD bar on "hud" with its mediator over the screen framework's bed: a player model with
// the level table (levels begin at 0, 100, 300 and 700 xp), a session of the given network,
// the social, login and player services written to the log, the pop-up queue and the named
// signals, every dispatch of which is logged too.
struct HudBed : LoadingScreenBed {
    HudBed() {
        // The names must match the cls values that HudBundle::layout() writes, and the
        // registration has to come before start() builds that layout.
        registry->add(ReflectClassBuilder<FakeOdometer>("test.Odometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        registry->add(ReflectClassBuilder<FakePicture>("test.Picture").group(kLayoutElements).extends<Image>().constructor<>());
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        TweenClock::global().killAll();
        mediators->map<ControlsView, ControlsMediator>();
        player = players.make<VTGSlotsPlayerModel>();
        player->setChips(1234567);
        login->setSn(std::string(LoginModel::SN_GUEST));
        // One player under both types, so that whoever asks for the base model sees the same chips
        // and xp as whoever asks for the derived one.
        in->mapInstance<VTGSlotsPlayerModel>(player);
        in->mapInstance<PlayerModel>(player);
        // Shares no ownership: the pointer aliases an empty shared_ptr, so releasing it never
        // deletes the specs, which are a member of the fixture. It is valid only while the bed
        // lives.
        in->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &players.specs));
        in->mapInstance<LoginModel>(login);
        in->mapInstance<IFacebookService>(facebook);
        in->mapInstance<ILoginService>(loginService);
        in->mapInstance<IPlayerService>(playerService);
        in->mapInstance<PopupQueue>(popups);
        in->mapInstance<DisplayFactories>(factories);
        in->mapInstance<DeviceProfileChangedSignal>(deviceProfileChanged, "DeviceProfileChanged");
        in->mapInstance<DisplayMessageBoxSignal>(messageBox);
        for (const char* name : {"ShowSpinnerSignal", "HideSpinnerSignal", "RefreshFacebookConnectSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            in->mapInstance<BaseSignal>(signal, name);
            named[name] = signal;
            // Capturing the bare pointer is enough, since it points to a string literal that
            // outlives the loop.
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        for (const char* name : {"ShowStoreSignal", "ShowControlsMenuSignal"}) {
            auto signal = std::make_shared<PopupSignal>(std::string(name));
            in->mapInstance<PopupSignal>(signal, name);
            popupSignals[name] = signal;
            connections.push_back(signal->add([this, name](const ValueList& values) {
                log.push_back(name);
                // Adds one entry for each dispatch, null when it carried no values, so that dones
                // stays in step with the pop-up signals sent.
                dones.push_back(values.empty() ? nullptr : values[0].asHost<FunctionValue>());
            }));
        }
        connections.push_back(messageBox->add([this](const ValueList& values) {
            // A dispatch has to carry the box data as its first value; it is kept in boxes and not
            // written to the log.
            boxes.push_back(values[0].asHost<MessageBoxData>());
        }));
    }
    ~HudBed() {
        // Takes the bar down while the models, signals and lists it may use still exist, since
        // members are destroyed only after this body. The tweens are cleared afterwards, so that
        // any started during the removal go too.
        layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
        TweenClock::global().killAll();
    }

    // Adds the bar to "hud" and runs frames until its layout is complete.
    void start(const HudBundle& bundle = {}) {
        // The answer is set up before the view joins the layer, so that it is ready when loading
        // begins.
        script(answer(200, bundle.bytes()));
        view = std::make_shared<ControlsView>();
        layers->layerAddChild("hud", view);
        // A failed ASSERT leaves only start(), not the test that called it, which then carries on
        // with a view that is not loaded.
        ASSERT_TRUE(frameUntil([&] { return view->isLoaded(); })) << consoleText();
    }
    // One frame of the bed with a tenth of a second on the tween clock.
    void step(int count = 1) {
        // The frame comes first, so a tween started in it already moves 0.1 s in the same step.
        // Five steps give 0.5 s, the duration of MoveXpBar and MoveXpParticle.
        for (int i = 0; i < count; ++i) {
            frame();
            TweenClock::global().advance(0.1);
        }
    }
    // The bar's mediator while it lives.
    std::shared_ptr<ControlsMediator> mediator() const {
        return std::dynamic_pointer_cast<ControlsMediator>(mediators->mediatorOf(view));
    }
    template <class T = DisplayObject>
    std::shared_ptr<T> control(const std::string& name) const {
        // Gives null when the control is of another type than the one asked for, not only when
        // there is none.
        return std::dynamic_pointer_cast<T>(view->getControl(name));
    }
    // Goes through the button's own trigger event, with no touch involved. The result of control()
    // is used unchecked, so the name must belong to a button in the layout.
    void press(const std::string& name) { control<ui::Button>(name)->dispatchEventWith(ui::Button::TRIGGERED); }
    std::shared_ptr<FakeOdometer> odometer(const std::string& name) const { return control<FakeOdometer>(name); }
    // Needs a bundle whose fill flag is left on.
    double fillWidth() const { return control("LevelXpBarFill")->width(); }
    bool consoleHas(const std::string& text) const { return consoleText().find(text) != std::string::npos; }

    PlayerModelFixture players;
    std::shared_ptr<VTGSlotsPlayerModel> player;
    std::shared_ptr<LoginModel> login = std::make_shared<LoginModel>();
    // Must stay above the three services, which take it when they are constructed: members are
    // initialised in the order they are declared.
    Log log;
    std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>(log);
    std::shared_ptr<FakeLogin> loginService = std::make_shared<FakeLogin>(log);
    std::shared_ptr<FakePlayers> playerService = std::make_shared<FakePlayers>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<DeviceProfileChangedSignal> deviceProfileChanged = std::make_shared<DeviceProfileChangedSignal>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::map<std::string, std::shared_ptr<BaseSignal>> named;
    std::map<std::string, std::shared_ptr<PopupSignal>> popupSignals;
    std::vector<std::shared_ptr<FunctionValue>> dones;
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
    // Declared after the log and the lists that the connected lambdas write to, and therefore
    // destroyed before them.
    std::vector<Connection> connections;
    std::shared_ptr<ControlsView> view;
};

}  // namespace lumi::testing
