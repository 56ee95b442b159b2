#include "core/app/MainGameView.h"

#include "platform/trace/DebugTrace.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/Theme.h"

namespace lumi {
namespace {

struct ClassState {
    Ref<Object> values = Object::make();
    ClassBindings classes;
    ClassBindings signalCommands;
    MainGameView::SceneContextClass context;
    std::weak_ptr<Injector> injector;
};

ClassState& state() {
    static ClassState s;
    return s;
}

}  // namespace

Object& MainGameView::valueMap() { return *state().values; }
ClassBindings& MainGameView::classMap() { return state().classes; }
ClassBindings& MainGameView::signalCommandMap() { return state().signalCommands; }
MainGameView::SceneContextClass& MainGameView::sceneContextClass() { return state().context; }
std::shared_ptr<Injector> MainGameView::injector() { return state().injector.lock(); }
void MainGameView::setInjector(std::weak_ptr<Injector> injector) { state().injector = std::move(injector); }
void MainGameView::resetClassState() { state() = ClassState(); }

MainGameView::MainGameView() {
    setName("MainGameView");
    setBackgroundSkin(std::make_shared<Quad>(1, 1, 0x000000));
    setLayout(std::make_shared<ui::AnchorLayout>());
    setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
    // Both listen to the view itself, so they die with it.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { onRemovedFromStage(); });
}

MainGameView::~MainGameView() {
    // The composition root goes before the theme whose look its screens have.
    context_.reset();
    theme_.reset();
}

void MainGameView::onAddedToStage() {
    Stage* stage = stagePointer();
    if (!stage) return;
    // The back key is swallowed before any later listener of the stage hears it.
    std::weak_ptr<MainGameView> weak = std::static_pointer_cast<MainGameView>(sharedFromThis());
    auto handler = [weak](KeyboardEvent& e) {
        if (auto self = weak.lock()) self->onKey(e);
    };
    keyDown_ = stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, handler);
    keyUp_ = stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_UP, handler);
    if (context_) return;
    // The UI kit's theme first, so that every control of the composition root's screens has
    // its look; then the composition root, once.
    if (!theme_) theme_ = std::make_shared<ui::Theme>(DeviceFonts::shared());
    const auto& contextClass = sceneContextClass();
    if (!contextClass.create) {
        DebugTrace::write("MainGameView: no composition root to make for " + contextClass.name);
        return;
    }
    context_ = contextClass.create(std::static_pointer_cast<MainGameView>(sharedFromThis()));
}

void MainGameView::onRemovedFromStage() {
    keyDown_.disconnect();
    keyUp_.disconnect();
}

void MainGameView::onKey(KeyboardEvent& event) {
    if (event.keyCode() != KeyCode::BACK) return;
    event.preventDefault();
    event.stopImmediatePropagation();
}

}  // namespace lumi
