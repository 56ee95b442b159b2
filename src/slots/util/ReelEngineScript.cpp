// The reel engine's part of the reel script: its set-up and the action handlers it registers.

#include <string>
#include <vector>

#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/AnimationUtil.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/ReelEngine.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEClearInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEAnimateVisibleSymbolByNameAction.h"
#include "slots/dataModel/scriptEngine/SEReplaceVisibleSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundCollectionAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEStopMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEUnpauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SESetContextValueAction.h"
#include "slots/dataModel/scriptEngine/SEModifyControlAction.h"

namespace lumi {

// Needs spec_, columnHeights and symbolScheduler_ in place, since init receives them as they are
// now. The reel count is the size of the first entry in reelData, so 5 for an entry of five, and 0
// without a spec or without entries. A null script just clears the old one.
void ReelEngine::setScriptEngine(std::shared_ptr<ScriptEngine> scriptEngine) {
    scriptEngine_ = std::move(scriptEngine);
    if (!scriptEngine_) return;
    const int32_t reels = spec_ && !spec_->reelData.empty() ? static_cast<int32_t>(spec_->reelData.front().size()) : 0;
    scriptEngine_->init(reels, columnHeights, symbolScheduler_);
    registerActionHandlers();
}

// One handler per record class, after the script's own and the screen's. Each holds the engine
// weakly: a delayed action that outlives it does nothing.
void ReelEngine::registerActionHandlers() {
    // This pointer is empty unless a shared_ptr already owns the engine. Handlers registered from
    // a constructor would therefore lock nothing and do nothing.
    const std::weak_ptr<ReelEngine> self = weak_from_this();
    // The record class A is deduced from the handler's first parameter, so a handler's signature
    // alone decides which actions reach it. To support another action, write a method with these
    // five parameters and add it below.
    auto add = [this, &self]<typename A>(void (ReelEngine::*handler)(A&, const std::string&, const std::string&, int32_t,
                                                                        int32_t)) {
        scriptEngine_->registerActionFunction<A>(
            [self, handler](A& action, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
                if (const auto engine = self.lock()) ((*engine).*handler)(action, reelSet, symbol, reel, row);
            });
    };
    add(&ReelEngine::scriptWildExpand);
    add(&ReelEngine::scriptReelMatch);
    add(&ReelEngine::scriptInstantiateStyleAtPosition);
    add(&ReelEngine::scriptInstantiateSymbolAtPosition);
    add(&ReelEngine::scriptHideSymbolsOnReel);
    add(&ReelEngine::scriptAnimateSymbolAtPosition);
    add(&ReelEngine::scriptAnimateInstantiatedStyles);
    add(&ReelEngine::scriptClearInstantiatedStyles);
    add(&ReelEngine::scriptAnimateVisibleSymbolByName);
    add(&ReelEngine::scriptReplaceVisibleSymbol);
    add(&ReelEngine::scriptPlaySound);
    add(&ReelEngine::scriptStopSoundById);
    add(&ReelEngine::scriptStopSoundCollection);
    add(&ReelEngine::scriptPlayMusic);
    add(&ReelEngine::scriptStopMusic);
    add(&ReelEngine::scriptPauseMusic);
    add(&ReelEngine::scriptUnpauseMusic);
    add(&ReelEngine::scriptSetContextValue);
    add(&ReelEngine::scriptModifyControl);
}


// --- evaluation ------------------------------------------------------------------------------

namespace {

// An absent field evaluates to none.
Value evaluated(BaseLayoutView& screen, const std::optional<std::string>& field) {
    return field ? screen.evaluate(Value(*field)) : Value();
}

// The evaluated field as text; none when absent or when it evaluates to none.
std::optional<std::string> evaluatedText(BaseLayoutView& screen, const std::optional<std::string>& field) {
    const Value v = evaluated(screen, field);
    if (v.isNullish()) return std::nullopt;
    return EvalValues::toText(v);
}

// An animation or skin name to play: none for an absent or empty one.
std::optional<std::string> evaluatedName(BaseLayoutView& screen, const std::optional<std::string>& field) {
    auto text = evaluatedText(screen, field);
    // Folding empty text into none lets callers test the optional alone, and keeps an empty name
    // from being sent on to an animation.
    if (text && text->empty()) text.reset();
    return text;
}

// Absent, or evaluating to a value that counts as true.
bool whenHolds(BaseLayoutView& screen, const std::optional<std::string>& when) {
    // The expression is evaluated at the time of the call, so the same action may run on one
    // landing and be skipped on the next.
    return !when || EvalValues::truthy(screen.evaluate(Value(*when)));
}

// The name with the evaluated suffix appended, when the action has one.
std::string suffixed(BaseLayoutView& screen, const std::optional<std::string>& name,
                     const std::optional<std::string>& suffix) {
    // An absent name starts as empty text, so the result may be the suffix alone. With the name
    // "spin" and a suffix that evaluates to the text "2", the result is "spin2".
    std::string out = name.value_or("");
    if (suffix) out += EvalValues::toText(screen.evaluate(Value(*suffix)));
    return out;
}

// The result points into the text passed in and copies nothing. That text must live as long as the
// view is used: a local is fine, and a temporary lasts until the end of the full statement it
// stands in.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

}  // namespace

// Runs one alpha tween on the global clock and registers it with the symbol scheduler when there
// is one; without a scheduler the tween is still created. With no target it returns at once and
// onComplete is not called, so a caller must not count on the callback for clean-up in that case.
void ReelEngine::fadeAlpha(const std::shared_ptr<DisplayObject>& target, double seconds, double alpha,
                           std::function<void()> onComplete) {
    if (!target) return;
    TweenVars vars;
    vars.set("alpha", alpha);
    if (onComplete)
        vars.on(TweenEvent::Complete, [done = std::move(onComplete)](Animation&, const ValueList&) { done(); });
    auto tween = TweenClock::global().to(TweenTarget(target), seconds, std::move(vars));
    if (symbolScheduler_ && tween) symbolScheduler_->addUntrackedTween(tween);
}

void ReelEngine::fadeIn(const std::shared_ptr<DisplayObject>& target, double toAlpha, double seconds) {
    if (!target) return;
    // Hidden at once, so the target does not show at full strength before the tween's first
    // update. toAlpha was passed by value, which lets a caller hand in the target's own alpha and
    // get it back at the end of the fade.
    target->setAlpha(0);
    fadeAlpha(target, seconds, toAlpha);
}

// The left edge of a reel, counted in steps of symbol width plus gap: width 100 and gap 10 put
// reel 2 at 220. The flag is ignored here; the caller passes true when the style goes into the
// reel's own clip container and false when the action names a parent.
double ReelEngine::styleCellX(int32_t reel, bool) const { return reel * static_cast<double>(symbolWidth_ + hGap); }

// --- symbols on cells ------------------------------------------------------------------------

void ReelEngine::scriptWildExpand(SEWildExpandAction& action, const std::string& reelSet, const std::string& symbol,
                                  int32_t reel, int32_t row) {
    traceHandler("scriptWildExpand", action.name(), reelSet, symbol, reel, row);
    const auto screen = screen_.lock();
    if (!screen || reel < 0 || row < 0) return;
    // The stage is kept in the screen's context under a key for the cell, so cells advance
    // independently of one another. Reel 2, row 1 uses "SEWildExpandStage_2_1". Reel and row were
    // checked to be non-negative above.
    const std::string key = "SEWildExpandStage_" + std::to_string(reel) + "_" + std::to_string(row);
    const Value stored = screen->getContextValue(key);
    const int32_t stage = stored.isNullish() ? 0 : Coercion::toInt32(stored);
    // With three stages, the stored values 0, 1 and 2 pick a symbol and each run adds one. At 3
    // the method returns here, leaving the cell and the stored value unchanged. The test for below
    // 0 comes first because the cast would turn a negative value into a huge index.
    if (stage < 0 || static_cast<std::size_t>(stage) >= action.stages.size()) return;
    if (auto wild = getSymbolDisplayObject(action.stages[static_cast<std::size_t>(stage)], reel)) {
        // A fade-in of its own takes the alpha over from the insert's fade, so the insert does
        // not fade then: two tweens on one alpha would fight until the shorter ended.
        const bool ownFade = action.fadeInDuration > 0;
        // fadeOutDuration is handed on only when the symbol has no fade-in of its own. Fade-in 0.5
        // with fade-out 0.3 passes 0 here and fades the wild in below; fade-in 0 with fade-out 0.3
        // passes 0.3.
        insertSymbolAtPosition(wild, reel, row, !ownFade && action.fadeOutDuration > 0 ? action.fadeOutDuration : 0);
        if (const auto animation = evaluatedName(*screen, action.animation)) animateSymbol(wild, animation);
        if (ownFade) fadeIn(wild, 1, action.fadeInDuration);
    }
    // A stage whose symbol the spec does not know is passed, as the script asked for it.
    screen->setContextValue(key, Value(stage + 1));
}

void ReelEngine::scriptReelMatch(SEReelMatchAction&, const std::string&, const std::string&, int32_t, int32_t) {}

void ReelEngine::scriptInstantiateStyleAtPosition(SEInstantiateStyleAction& action, const std::string& reelSet,
                                                  const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptInstantiateStyleAtPosition", action.name(), reelSet, symbol, reel, row);
    const auto screen = screen_.lock();
    // Without a style name there is nothing to make. A reel or row of -1 is allowed here, unlike
    // in the symbol handlers, and means that the style has no cell.
    if (!screen || !action.style) return;
    std::shared_ptr<DisplayObjectContainer> parent;
    if (action.parent) {
        // A parent that is no container: the style is made, listed and animated, not shown.
        parent = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->getControl(*action.parent));
    } else {
        // Without a named parent the style goes into the clip container of this reel in the
        // current reel set.
        parent = getClipContainer(reelSetIndex_, reel);
    }
    std::shared_ptr<DisplayObject> style;
    try {
        style = screen->instantiateStyle(*action.style, parent);
    } catch (const Error& e) {
        // A style that can't be made costs this one action and leaves a debug line. Exceptions of
        // types other than Error are not held back here.
        debug(std::string("scriptInstantiateStyleAtPosition: ") + e.what());
        return;
    }
    if (!style) return;
    // Both indices must be given for a cell position; otherwise the style stays where its
    // instantiation put it. Rows step by symbol height plus gap: height 90 and gap 10 put row 2 at
    // y 200.
    if (reel != -1 && row != -1)
        style->setPosition(styleCellX(reel, !action.parent), row * static_cast<double>(symbolHeight_ + vGap));
    // Listed before its animation starts, so the handlers that work on the whole list can reach
    // the style from here on, even when it has no animation or no visible parent.
    instantiatedStyles.push_back(style);
    const auto animation = evaluatedName(*screen, action.animation);
    // The skin is a temporary, and the view into it holds because the temporary lives until this
    // call returns. Keeping that view in a variable of its own would leave it pointing at released
    // text.
    if (animation) AnimationUtil::animate(style, *animation, {}, false, false, view(evaluatedName(*screen, action.skin)));
    // Fades to the alpha the style was made with, not to 1, so a half-transparent style ends
    // half-transparent. The alpha is read before fadeIn sets it to 0.
    if (action.fadeInDuration > 0) fadeIn(style, style->alpha(), action.fadeInDuration);
}

void ReelEngine::scriptInstantiateSymbolAtPosition(SEInstantiateSymbolAction& action, const std::string& reelSet,
                                                   const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptInstantiateSymbolAtPosition", action.name(), reelSet, symbol, reel, row);
    // A symbol replaces the content of a cell, so both indices are required here.
    if (reel < 0 || row < 0 || !action.symbol) return;
    // An unknown name gives no object: the cell keeps what it shows.
    if (auto made = getSymbolDisplayObject(*action.symbol, reel))
        insertSymbolAtPosition(made, reel, row, action.fadeDuration > 0 ? action.fadeDuration : 0);
}

void ReelEngine::scriptHideSymbolsOnReel(SEHideAllSymbolsOnReelAction& action, const std::string& reelSet,
                                         const std::string& symbol, int32_t reel, int32_t row) {
    traceHandler("scriptHideSymbolsOnReel", action.name(), reelSet, symbol, reel, row);
    // The row is not used beyond this: the whole reel fades.
    if (reel < 0 || row < 0) return;
    // The record's default (NaN) and a length of 0 or less end the fade at once; a fade that
    // never ends would keep its symbols out of the pool.
    const double seconds = action.duration > 0 ? action.duration : 0;
    // A comparison with NaN is false, so an unset duration arrives here as 0, as does a negative
    // one.
    hideSymbolsOnReel(reel, seconds);
}

void ReelEngine::scriptAnimateSymbolAtPosition(SEAnimateSymbolAction& action, const std::string&, const std::string&,
                                               int32_t reel, int32_t row) {
    const auto screen = screen_.lock();
    if (!screen || reel < 0 || row < 0) return;
    const auto target = getVisibleSymbolDisplayObject(reel, row);
    // A cell that shows no symbol at this moment, for whatever reason, is passed over.
    if (!target) return;
    // Animation and skin may both be none here and are passed on as such.
    // scriptAnimateVisibleSymbolByName differs: it gives up when there is no animation name.
    animateSymbol(target, evaluatedName(*screen, action.animation), evaluatedName(*screen, action.skin));
}

void ReelEngine::scriptAnimateInstantiatedStyles(SEAnimateInstantiatedStyles& action, const std::string&,
                                                 const std::string&, int32_t, int32_t) {
    const auto screen = screen_.lock();
    if (!screen) return;
    // Evaluated once before the loop, so the styles get the same animation and skin even if
    // playing one changes a context value. The two locals also keep the text alive that the views
    // in the loop point to.
    const auto animation = evaluatedName(*screen, action.animation);
    const auto skin = evaluatedName(*screen, action.skin);
    // A copy: a style that completes at once may hand itself back while the list is walked.
    const auto styles = instantiatedStyles;
    // The copied list holds shared pointers, so a style removed from instantiatedStyles during the
    // walk stays alive until the loop is done.
    for (const auto& style : styles) {
        if (style) AnimationUtil::animate(style, view(animation), {}, action.all, false, view(skin), action.loop);
    }
}

void ReelEngine::scriptClearInstantiatedStyles(SEClearInstantiatedStyles&, const std::string&, const std::string&,
                                               int32_t, int32_t) {
    clearAllInstantiatedStyles();
}

void ReelEngine::scriptAnimateVisibleSymbolByName(SEAnimateVisibleSymbolByNameAction& action, const std::string&,
                                                  const std::string&, int32_t reel, int32_t) {
    const auto screen = screen_.lock();
    if (!screen || action.symbol.empty()) return;
    const auto animation = evaluatedName(*screen, action.animation);
    // Checked before the skin is evaluated, so an action without an animation name has no further
    // effect.
    if (!animation) return;
    // The symbol name is used as written in the action, while animation and skin are evaluated.
    // The row is ignored, and the reel is handed on unchecked, so a negative one has to be handled
    // by the callee.
    animateVisibleSymbolsByName(action.symbol, *animation, reel, evaluatedName(*screen, action.skin));
}

void ReelEngine::scriptReplaceVisibleSymbol(SEReplaceVisibleSymbolAction& action, const std::string&,
                                            const std::string&, int32_t reel, int32_t) {
    // Both names are needed, and a spec to look them up in. The two lookups are finished before
    // anything on the reels is touched, so a replacement is never begun with one side missing.
    if (!spec_ || !action.symbol || !action.replacement) return;
    const auto oldSymbol = spec_->getSymbolByName(*action.symbol);
    const auto newSymbol = spec_->getSymbolByName(*action.replacement);
    // Either name unknown to the machine: nothing changes.
    if (!oldSymbol || !newSymbol) return;
    replaceVisibleSymbol(oldSymbol, newSymbol, reel);
}

// --- sound and music -------------------------------------------------------------------------

void ReelEngine::scriptPlaySound(SEPlaySoundAction& action, const std::string&, const std::string&, int32_t,
                                 int32_t) {
    const auto screen = screen_.lock();
    // The order of the tests matters: the condition is evaluated last, so no expression runs when
    // screen, sound manager or sound name is absent. The suffix is evaluated after that, once the
    // condition holds.
    if (!screen || !soundManager_ || !action.sound || !whenHolds(*screen, action.when)) return;
    soundManager_->play(suffixed(*screen, action.sound, action.suffix));
}

void ReelEngine::scriptStopSoundById(SEStopSoundByIdAction& action, const std::string&, const std::string&, int32_t,
                                     int32_t) {
    const auto screen = screen_.lock();
    if (!screen || !soundManager_ || !action.sound || !whenHolds(*screen, action.when)) return;
    // The suffix is evaluated anew, not remembered from the start of the sound. If its value went
    // from 1 to 2 in between, a sound started as "spin1" is looked for as "spin2", so a script has
    // to keep the value steady between start and stop.
    soundManager_->stopSoundBySoundId(suffixed(*screen, action.sound, action.suffix));
}

void ReelEngine::scriptStopSoundCollection(SEStopSoundCollectionAction& action, const std::string&,
                                           const std::string&, int32_t, int32_t) {
    const auto screen = screen_.lock();
    if (!screen || !soundManager_ || !action.sound || !whenHolds(*screen, action.when)) return;
    // The name is built as in the two handlers above, but it is taken as that of a collection and
    // not of a single sound.
    soundManager_->stopSoundCollection(suffixed(*screen, action.sound, action.suffix));
}

void ReelEngine::scriptPlayMusic(SEPlayMusicAction& action, const std::string&, const std::string&, int32_t,
                                 int32_t) {
    const auto screen = screen_.lock();
    // A music name is required to start music. scriptStopMusic makes no such demand, because there
    // an absent name has a meaning.
    if (!screen || !soundManager_ || !action.music || !whenHolds(*screen, action.when)) return;
    // -1: the music list's own volume for the entry.
    soundManager_->playMusicFromList(suffixed(*screen, action.music, action.suffix), -1, action.stopAllMusic);
}

void ReelEngine::scriptStopMusic(SEStopMusicAction& action, const std::string&, const std::string&, int32_t,
                                 int32_t) {
    const auto screen = screen_.lock();
    // The music name is not tested, so an action with neither name nor suffix reaches the call
    // below as empty text. A suffix without a name is used as the track name by itself.
    if (!screen || !soundManager_ || !whenHolds(*screen, action.when)) return;
    // The empty name stops all music.
    soundManager_->stopMusicTrack(suffixed(*screen, action.music, action.suffix));
}

void ReelEngine::scriptPauseMusic(SEPauseMusicAction& action, const std::string&, const std::string&, int32_t,
                                  int32_t) {
    const auto screen = screen_.lock();
    if (!screen || !soundManager_ || !whenHolds(*screen, action.when)) return;
    // Takes no track name, so a script can't pause one track by name through this action; its
    // condition is the one thing it can vary. scriptUnpauseMusic is the counterpart and works the
    // same way.
    soundManager_->pauseMusic();
}

void ReelEngine::scriptUnpauseMusic(SEUnpauseMusicAction& action, const std::string&, const std::string&, int32_t,
                                    int32_t) {
    const auto screen = screen_.lock();
    if (!screen || !soundManager_ || !whenHolds(*screen, action.when)) return;
    soundManager_->unpauseMusic();
}

// --- context values and controls -------------------------------------------------------------

void ReelEngine::scriptSetContextValue(SESetContextValueAction& action, const std::string&, const std::string&,
                                       int32_t, int32_t) {
    const auto screen = screen_.lock();
    if (!screen || !action.context) return;
    // A copy: a binding that fires may change the record's object.
    const std::vector<Object::Member> values(action.context->members().begin(), action.context->members().end());
    // Values are stored as the record holds them, without evaluation, so text that looks like an
    // expression stays text. scriptModifyControl does evaluate its values. Members are written in
    // the record's order, so a binding that fires on the first one may run before the second is
    // set.
    for (const auto& [key, value] : values) screen->setContextValue(key.view(), value);
}

// Downloaded script data names the properties: only what the by-name tables list for the
// control's class is set, with their conversions; anything else is skipped with a debug line.
void ReelEngine::scriptModifyControl(SEModifyControlAction& action, const std::string&, const std::string&, int32_t,
                                     int32_t) {
    const auto screen = screen_.lock();
    if (!screen || !action.id) return;
    const auto control = screen->getControl(*action.id);
    if (!control) {
        debug("scriptModifyControl: no control " + *action.id);
        return;
    }
    // Tested after the lookup, so a wrong id is reported even when the action has no properties to
    // set.
    if (!action.properties) return;
    const auto registry = ScreenServices::registry();
    // Properties are set through a wrapped form of the control. If wrapping fails, for instance
    // for a class the registry can't handle, the action ends here with no property changed.
    const ReflectResult wrapped = registry->wrap(control);
    if (!wrapped.ok()) {
        debug("scriptModifyControl: " + *action.id + ": " + wrapped.message());
        return;
    }
    // Copied for the same reason as the context values above: evaluating an expression or setting
    // a property may run code that changes the record while it is being walked.
    const std::vector<Object::Member> properties(action.properties->members().begin(),
                                                 action.properties->members().end());
    for (const auto& [key, value] : properties) {
        // Each value is evaluated just before it is set, so a later expression sees what the
        // earlier properties changed. A refused property leaves a debug line and the loop goes on:
        // of three properties with the second refused, the first and third are still set.
        const ReflectResult set = registry->setProperty(wrapped.value(), key.view(), screen->evaluate(value));
        if (!set.ok()) debug("scriptModifyControl: " + *action.id + "." + std::string(key.view()) + ": " + set.message());
    }
}

}  // namespace lumi
