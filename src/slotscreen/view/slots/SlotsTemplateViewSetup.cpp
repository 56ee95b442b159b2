// The slot screen's set-up once its layout is complete (reel window, reel and script engines,
// box layer, streak player, anticipation tables), switching reel sets, and its removal.

#include "slotscreen/view/slots/SlotsTemplateView.h"

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/MeshBatch.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "slots/dataModel/scriptEngine/SEKeepReelsSpinningAction.h"
#include "slots/dataModel/scriptEngine/SELetReelsStopAction.h"
#include "slots/dataModel/scriptEngine/SEPaylineOverlayAction.h"
#include "slots/dataModel/scriptEngine/SEPlayAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEPlayScriptingAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/util/ReelEngine.h"
#include "slotscreen/view/slots/ISymbolStreakPlayer.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

namespace lumi {
namespace {

// Turns a finished layout into a working slot screen, switches it between reel sets and takes it
// down again. layoutComplete first checks that the controls and models the set-up depends on
// exist, and throws before anything is built if one is missing. It then runs the init steps in a
// fixed order: the window and clips feed the reel engine, and the reel engine feeds the streak
// player and the anticipation tables. setActiveReelSetIndex later repoints the shared window,
// payline container and highlight origin that those steps filled. removeFromStage finishes the
// tweens before it destroys the reel engine and gives up the schedulers.
Error contractError(const std::string& screen, const std::string& what) {
    return Error("The slot screen \"" + screen + "\" cannot be built without " + what, 0, "Error");
}

}  // namespace

// Throws on the first missing piece, so the init steps can use these controls, sub views and the
// reel engine without null tests of their own. Optional parts, such as the free-spin window or the
// script engine, are not checked here and are tested where they are used.
void SlotsTemplateView::checkLayoutContract() {
    // Logged ahead of the loop because the loop throws: with both controls missing it stops at
    // "Base" and would not mention the window.
    if (!getControl("Base.Window") && consoleLog_) consoleLog_->logError(MISSING_WINDOW_ERROR);
    for (const char* control : {"Base", "Base.Window"}) {
        if (!getControl(control)) throw contractError(name(), std::string("its control \"") + control + "\"");
    }
    for (const char* control : {"Base.Window.Clip", "Base.Paylines"}) {
        // One cast covers two cases: an absent control and a control of another type both give
        // null, and both end in the same error.
        if (!std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(control)))
            throw contractError(name(), std::string("its container \"") + control + "\"");
    }
    // A sub-screen whose host is missing was dropped by the framework.
    for (const auto& [host, view] : std::vector<std::pair<const char*, std::shared_ptr<BaseLayoutView>>>{
             {CONTROLS_HOST, controlsView_}, {PAYOUT_HOST, payoutView_}}) {
        // The search compares view pointers among the placed sub views; the host's name only goes
        // into the error text.
        bool placed = false;
        for (const auto& entry : subViews()) placed = placed || entry.second == view;
        if (!placed) throw contractError(name(), std::string("the host \"") + host + "\" of its sub view");
    }
    if (!std::dynamic_pointer_cast<ReelEngine>(getDataModel("reelEngine")))
        throw contractError(name(), "its data model \"reelEngine\"");
}

void SlotsTemplateView::layoutComplete() {
    checkLayoutContract();
    // 1. The bonus game's host, and a game set before the layout was there.
    bonusGameHost_ = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("BonusGame"));
    hostBonusGameView();
    // 2. The bar's counter reaching its target ends the payout frame's count.
    std::weak_ptr<SlotsTemplatePayoutFrameView> payout = payoutView_;
    // The listener holds the payout frame weakly, so the signal does not keep it alive, and a
    // count that ends after the frame is gone does nothing.
    listenerManager().addSignalListener(controls_->targetReachedSignal(), [payout](const ValueList&) {
        if (auto frame = payout.lock()) frame->onBangupComplete();
    });
    // 3. The theme's count-up steps.
    const auto own = resourceBundle();
    if (auto bangups = own ? own->getJSON("Bangups") : nullptr) controls_->setBangups(bangups->data(), localSoundManager());
    // 4. The theme's tuning values.
    const auto variables = own ? own->getJSON("Variables") : nullptr;
    // variables_ holds an object after this line, an empty one if the bundle, the resource or an
    // object at its root is missing. The next line depends on that when it calls asObject()
    // without a test.
    variables_ = variables && variables->data().asObject() ? variables->data() : Value(Object::make());
    payoutView_->setMysteryJackpotHelpPage(variables_.asObject()->get("MysteryJackpotHelpPage"));
    // 5.-10.
    registerSlotsListeners();
    // The order of these calls matters. initReelEngine and initLineHighlight read the window
    // control set here, and initStreakPlayer and initAnticipationReels read the engine that
    // initReelEngine stores.
    initSlotsWindow();
    initReelEngine();
    initLineHighlight();
    initPaylines();
    initStreakPlayer();
    initAnticipationReels();
    // 11.
    if (spec_->hasMysteryJackpot) {
        payoutView_->showMysteryJackpotChest();
    } else {
        payoutView_->disableMysteryJackpot();
    }
    // 12. The theme's sounds came with its bundle.
    soundBundleLoaded_->dispatch();
}

void SlotsTemplateView::initSlotsWindow() {
    windowControl_ = getControl("Base.Window");
    // Cleared first so that a second run does not append to the old list. The base clip is then at
    // index 0, and the free-spin clip, if the theme has one, at index 1.
    clipContainers_.clear();
    clipContainers_.push_back(std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("Base.Window.Clip")));
    if (auto freeClip = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("Free.Window.Clip")))
        clipContainers_.push_back(std::move(freeClip));
}

// Takes the engine from the layout's data models, injects it, then hands it the clips, the main
// scheduler and the window height. It has to run after initSlotsWindow, which supplies the clips
// and the window.
void SlotsTemplateView::initReelEngine() {
    auto injector = injector_.lock();
    reelEngine_ = std::dynamic_pointer_cast<ReelEngine>(getDataModel("reelEngine"));
    if (injector) injector->injectInto(*reelEngine_);
    reelEngine_->initialize(clipContainers_, self(), mainScheduler_, resourceBundle(), localSoundManager());
    reelEngine_->setWindowHeight(windowControl_->height());
    reelEngine_->setInitialStop(initialStop_);
    reelEngine_->setSpec(spec_);

    scriptEngine_ = std::dynamic_pointer_cast<ScriptEngine>(getDataModel("scriptEngine"));
    // The script engine is optional. Its handlers are registered before the reel engine receives
    // it, so an action started by the reels finds its handler in place.
    if (scriptEngine_) {
        if (injector) injector->injectInto(*scriptEngine_);
        registerScriptHandlers(*scriptEngine_);
        reelEngine_->setScriptEngine(scriptEngine_);
    }

    // Straight on the signal: the removal drops every listener it has.
    if (betResponse_) {
        std::weak_ptr<SlotsTemplateView> weak = self();
        betResponse_->add([weak](const ValueList& values) {
            // Both tests are needed: the screen may be gone, or still held by someone although it
            // has been torn down. An answer that carries no values is passed on as an empty Value,
            // which avoids reading past the list.
            if (auto view = weak.lock(); view && !view->tornDown())
                view->onBetResponse(values.empty() ? Value() : values[0]);
        });
    }

    // From the next frame on, the window scheduler advances the reels.
    if (windowScheduler_) {
        std::weak_ptr<MiniProcessManager> scheduler = windowScheduler_;
        std::weak_ptr<ReelEngine> engine = reelEngine_;
        // The delayed call holds only weak pointers, so it keeps neither the scheduler nor the
        // engine alive. If either is gone by the next frame, nothing is added.
        windowScheduler_->delayCall(
            [scheduler, engine] {
                auto s = scheduler.lock();
                auto e = engine.lock();
                if (s && e) s->add(e);
            },
            0);
    }
}

void SlotsTemplateView::registerScriptHandlers(ScriptEngine& script) {
    std::weak_ptr<SlotsTemplateView> weak = self();
    // Each handler reaches the screen while it lives, by the action's exact class.
    auto bind = [weak](auto handler) {
        // The action parameter is generic, so this one wrapper serves handlers that each take a
        // different action class. The handler is a pointer to a member function, called on the
        // screen once the weak pointer is locked.
        return [weak, handler](auto& action, const std::string& reelSet, const std::string& symbol, int32_t reel,
                               int32_t row) {
            if (auto view = weak.lock()) ((*view).*handler)(action, reelSet, symbol, reel, row);
        };
    };
    script.registerActionFunction<SEPlayAnimationAction>(bind(&SlotsTemplateView::scriptPlayAnimation));
    script.registerActionFunction<SEPlayScriptingAnimationAction>(
        bind(&SlotsTemplateView::scriptPlayAnimationFromScripting));
    script.registerActionFunction<SEKeepReelsSpinningAction>(bind(&SlotsTemplateView::scriptKeepReelsSpinning));
    script.registerActionFunction<SELetReelsStopAction>(bind(&SlotsTemplateView::scriptLetReelsStop));
    script.registerActionFunction<SEStickyWildAction>(bind(&SlotsTemplateView::scriptInstantiateStickyWild));
    script.registerActionFunction<SEPaylineOverlayAction>(bind(&SlotsTemplateView::scriptInstantiatePaylineOverlay));
}

void SlotsTemplateView::initLineHighlight() {
    // Holds two counters more than there are paylines, all starting at 0: with 20 lines the vector
    // has 22 entries, at indices 0 to 21.
    lineHighlightCounts_.assign(static_cast<std::size_t>(spec_->paylineCount() + 2), 0);
    // Copied from the window's position, so it must be set again whenever windowControl_ changes,
    // as setActiveReelSetIndex does.
    highlightOrigin_ = Point{windowControl_->x(), windowControl_->y()};
}

void SlotsTemplateView::initPaylines() {
    paylinesContainer_ = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("Base.Paylines"));
    boxLayer_ = std::make_shared<MeshBatch>();
    paylinesContainer_->addChild(boxLayer_);  // the topmost child
}

void SlotsTemplateView::initStreakPlayer() {
    streakPlayer_ = std::dynamic_pointer_cast<ISymbolStreakPlayer>(getDataModel("symbolStreakPlayer"));
    if (!streakPlayer_) return;
    // The name, spec id and reel engine are set ahead of the injection at the end, because the
    // player starts there and would otherwise run without them.
    streakPlayer_->setSoundManagerName(qualifiedClassName());
    streakPlayer_->setSpecId(specId_);
    streakPlayer_->setReelEngine(reelEngine_);
    // Its injection starts it.
    if (auto injector = injector_.lock()) injector->injectInto(*streakPlayer_);
}

void SlotsTemplateView::initAnticipationReels() {
    const int32_t reels = reelEngine_->numReels();
    auto fill = [&](SlotsAnticipationTables::Table& table, const std::string& base, const std::string& free) {
        // Index 0 holds the base game's controls and index 1 those of free spins, with one slot
        // per reel. For reel 2 the background comes from "AntiBG_2" and "FSAntiBG_2"; a control
        // the theme lacks leaves null, so readers must test each entry.
        for (int set = 0; set < 2; ++set) table[set].assign(static_cast<std::size_t>(reels), nullptr);
        for (int32_t i = 0; i < reels; ++i) {
            const std::string index = std::to_string(i);
            table[0][i] = getControl(base + index);
            table[1][i] = getControl(free + index);
        }
    };
    fill(anticipation_.backgrounds, "AntiBG_", "FSAntiBG_");
    fill(anticipation_.foregrounds, "AntiFG_", "FSAntiFG_");
    fill(anticipation_.previews, "AntiPreview_", "FSAntiPreview_");
    fill(anticipation_.bonusPreviews, "BonusPreview_", "FSBonusPreview_");
    fill(anticipation_.bonusEffects, "AntiBonusBG_", "FSAntiBonusBG_");
    initAnticipationParticles();
}

void SlotsTemplateView::initAnticipationParticles() {
    const int32_t reels = reelEngine_->numReels();
    auto fill = [&](SlotsAnticipationTables::Table& table, const std::string& prefix) {
        table[0].assign(static_cast<std::size_t>(reels), nullptr);
        for (int32_t i = 0; i < reels; ++i) {
            auto control = getControl(prefix + std::to_string(i));
            // An emitter starts only when the reels ask for it.
            if (auto emitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(control)) {
                emitter->setAutoPlay(false);
                emitter->setVisible(false);
            }
            // Controls that are not emitters are stored as well, with their visibility unchanged.
            table[0][i] = std::move(control);
        }
        // Particles have no free-spin names of their own. Copying the table copies pointers, so
        // both reel sets share the same controls, and a change made through one set shows in the
        // other.
        table[1] = table[0];
    };
    fill(anticipation_.particles, "AntiPart_");
    fill(anticipation_.bonusParticles, "AntiBonusPart_");
}

// --- Reel sets ---

void SlotsTemplateView::setActiveReelSetIndex(int32_t index) {
    // The engine is tested because it is null before the set-up and again after removal; the index
    // is stored either way.
    if (reelEngine_) reelEngine_->setReelSet(index);
    activeReelSetIndex_ = index;
    const std::string prefix = index == FREE_SPINS_REEL_SET ? "Free." : "Base.";
    // A set without its own payline container keeps the current one.
    if (auto paylines = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(prefix + "Paylines"))) {
        paylinesContainer_ = paylines;
        // The box layer follows the active container. The parent test leaves it alone if it is
        // already there, so choosing the same set twice does not add it again.
        if (boxLayer_ && boxLayer_->parentPointer() != paylines.get()) paylines->addChild(boxLayer_);
    }
    auto window = getControl(prefix + "Window");
    if (!window) {
        // The set's reels stay in the window they were in.
        if (!missingWindowReported_) {
            ErrorReporting::current().reportClientError(
                "SlotsTemplateView",
                "The slot screen \"" + name() + "\" has no \"" + prefix + "Window\"; the reels keep their window",
                std::nullopt, std::nullopt, Value::null());
        }
        // Limits the report to one for the screen's lifetime. The early return leaves the window,
        // origin and height as they were, though the reel set and payline container have already
        // changed.
        missingWindowReported_ = true;
        return;
    }
    windowControl_ = window;
    highlightOrigin_ = Point{window->x(), window->y()};
    // The engine was given the old window's height, so it needs the new one whenever the window
    // changes.
    if (reelEngine_) reelEngine_->setWindowHeight(window->height());
}

// --- Removal ---

void SlotsTemplateView::removeFromStage() {
    // Runs while reelEngine_ still exists, so a completion callback triggered here can still reach
    // it. The particle scheduler is not in this list; it is only handed back below.
    for (const auto& scheduler : {spinScheduler_, windowScheduler_}) {
        if (!scheduler) continue;
        scheduler->completeAllTweens(true);
        scheduler->purge();
    }
    initialStop_.clear();
    if (reelEngine_) reelEngine_->destroy();
    // Null marks the engine as gone for the methods that test it, so a late call to
    // setActiveReelSetIndex skips the reels.
    reelEngine_.reset();
    // Every listener of the spin answers goes, others' too: none may outlive the machine.
    if (betResponse_) betResponse_->removeAll();
    // Only this screen's own: a newer screen that took a name keeps its scheduler.
    if (mainScheduler_) {
        for (const auto& scheduler : {windowScheduler_, particleScheduler_, spinScheduler_})
            if (scheduler) mainScheduler_->killMiniProcessManagerInstance(scheduler.get());
    }
    removeStreakPlayer();
}

}  // namespace lumi
