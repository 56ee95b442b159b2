#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/signal/Signal.h"
#include "platform/geom/Point.h"
#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {

class BaseSignal;
class BetableSlotsBetResponseSignal;
class ConsoleModel;
class DisplayObject;
class DisplayObjectContainer;
class IGameSpecs;
class ISymbolStreakPlayer;
class MeshBatch;
class MachineExtraInfo;
class MysterySymbolPositions;
class SlotsOutcome;
class ReelMatchInfo;
class SlotsAnticipationSignal;
class SlotsBetResponse;
class SlotsFakeAnticipationSignal;
class Animation;
class MiniProcessManager;
class ParticleEmitterSprite;
class ProcessManager;
class ReelEngine;
class ScriptEngine;
class BaseSymbol;
class SlotMachineSpec;
class SlotsOutcome;
class VTGSlotsPlayerModel;
class Timeline;
class Animation;
class SlotsTemplateBonusGameView;
class SlotsTemplatePayoutFrameView;
class SEPlayAnimationAction;
class SEPlayScriptingAnimationAction;
class SEKeepReelsSpinningAction;
class SELetReelsStopAction;
class SEStickyWildAction;
class SEPaylineOverlayAction;
class SEInstantiateStyleAction;

// The anticipation overlays of a machine, looked up once at layout complete: per table, row 0
// for the base reel set and row 1 for the free-spin set, one entry per reel (none where the
// layout has no such control). Both particle rows hold the same emitters.
struct SlotsAnticipationTables {
    using Row = std::vector<std::shared_ptr<DisplayObject>>;
    using Table = std::array<Row, 2>;
    Table backgrounds;
    Table foregrounds;
    Table previews;
    Table bonusPreviews;
    Table bonusEffects;
    Table particles;
    Table bonusParticles;
};

// The display side of one slot machine: a screen built from its theme's bundle (named after
// the theme) and layout "Game_layout", holding the reel window with the theme's reel engine
// and optional reel script, the box layer of the payline highlights, the anticipation
// overlays, the host of a bonus game, and two sub-screens: the control bar under "Controls"
// and the payout frame under "Payout".
//
// The theme's layout contract: "Base", "Base.Window", "Base.Window.Clip", "Base.Paylines", the
// hosts "Controls" and "Payout" and the data model "reelEngine" are required; a theme lacking
// one (or a machine without a spec) fails to load as any screen does, touching nothing that is
// missing. Everything else is optional and switches its feature off when absent.
//
// The screen's reel engine, animations and delayed calls run on its window scheduler
// "SlotsWindow"; "SlotsWindow_SpinLocal" holds the spin's delayed stop request;
// "SlotsWindow_Particles" lives with the screen. All three are made when it reaches the stage
// (replacing older ones of those names) and killed at its removal.
class SlotsTemplateView : public BaseLayoutView {
public:
    static constexpr int32_t NORMAL_REEL_SET = 0;
    static constexpr int32_t FREE_SPINS_REEL_SET = 1;
    static constexpr std::string_view WIN_TYPE_BONUS_GAME = "bonus";
    static constexpr std::string_view WIN_TYPE_FREE_SPINS = "freeSpins";
    static constexpr const char* LAYOUT_NAME = "Game_layout";
    static constexpr const char* CONTROLS_HOST = "Controls";
    static constexpr const char* PAYOUT_HOST = "Payout";
    static constexpr const char* WINDOW_SCHEDULER = "SlotsWindow";
    static constexpr const char* PARTICLES_SCHEDULER = "SlotsWindow_Particles";
    static constexpr const char* SPIN_SCHEDULER = "SlotsWindow_SpinLocal";
    static constexpr const char* INTRO_ANIMATION = "OnSlotEntered";
    static constexpr const char* CONTROLS_NAME = "phoneControls";
    static constexpr const char* MISSING_WINDOW_ERROR = "Window not set, Reels will not be initialized correctly";

    // Makes the control bar for a machine: a screen that is an ISlotsTemplateControls.
    using ControlsMaker = std::function<std::shared_ptr<BaseLayoutView>(int32_t specId)>;
    // The maker every later screen uses; none puts the real bar back.
    static void setControlsMaker(ControlsMaker maker);
    // A control bar from the current maker; the other machine screens make theirs here too.
    static std::shared_ptr<BaseLayoutView> makeControls(int32_t specId);

    // The screen and its bundle are named after the theme as given (blanks kept); the initial
    // stop may be empty.
    SlotsTemplateView(int32_t specId, std::string theme, std::vector<int32_t> initialStop);
    ~SlotsTemplateView() override;

    void inject(Injector& in) override;
    // Looks the spec up (unless one was given) and, with one, seeds the context and runs the
    // screen framework's post-construction; records the load start either way.
    void postConstruct() override;

    // --- What the machine is ---
    int32_t specId() const { return specId_; }
    int32_t gameId() const { return specId_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    // Set before injection, it is used instead of the store's.
    void setSpec(std::shared_ptr<SlotMachineSpec> spec) { spec_ = std::move(spec); }
    // The spec's theme without blanks.
    const std::string& themeName() const { return themeName_; }
    const std::vector<int32_t>& initialStop() const { return initialStop_; }
    int64_t loadStartTime() const { return loadStartTime_; }

    // --- Sub-screens ---
    const std::shared_ptr<BaseLayoutView>& controlsView() const { return controlsView_; }
    ISlotsTemplateControls& controls() const { return *controls_; }
    const std::shared_ptr<SlotsTemplatePayoutFrameView>& payoutView() const { return payoutView_; }
    const std::shared_ptr<SlotsTemplateBonusGameView>& bonusGameView() const { return bonusGameView_; }
    // Removes and disposes the running one, then hosts the new one (if any) in "BonusGame"
    // (before the layout is complete it joins the host then).
    void setBonusGameView(std::shared_ptr<SlotsTemplateBonusGameView> view);

    // --- Reels ---
    const std::shared_ptr<ReelEngine>& reelEngine() const { return reelEngine_; }
    const std::shared_ptr<ScriptEngine>& scriptEngine() const { return scriptEngine_; }
    // The engine's state, "stopped" while there is no engine.
    std::string reelState() const;
    // 0 base, 1 free spins. Writing switches the engine's reel set and moves the box layer,
    // window control, highlight origin and window height to that set's controls; a set whose
    // window the layout lacks keeps the current ones (reported once).
    int32_t activeReelSetIndex() const { return activeReelSetIndex_; }
    void setActiveReelSetIndex(int32_t index);
    const std::vector<std::shared_ptr<DisplayObjectContainer>>& clipContainers() const { return clipContainers_; }
    const std::shared_ptr<DisplayObject>& windowControl() const { return windowControl_; }
    const std::shared_ptr<DisplayObjectContainer>& paylinesContainer() const { return paylinesContainer_; }
    const std::shared_ptr<MeshBatch>& boxLayer() const { return boxLayer_; }
    const Point& highlightOrigin() const { return highlightOrigin_; }
    const std::vector<int32_t>& lineHighlightCounts() const { return lineHighlightCounts_; }
    const SlotsAnticipationTables& anticipation() const { return anticipation_; }
    const std::shared_ptr<ISymbolStreakPlayer>& streakPlayer() const { return streakPlayer_; }
    // The window of the last stop request.
    const std::vector<std::vector<std::string>>& window() const { return window_; }

    // --- Flags ---
    const Value& variables() const { return variables_; }
    bool pauseAutoSpin() const { return pauseAutoSpin_; }
    void setPauseAutoSpin(bool pause) { pauseAutoSpin_ = pause; }
    bool inFreeSpins() const { return inFreeSpins_; }
    void setInFreeSpins(bool inFreeSpins) { inFreeSpins_ = inFreeSpins; }
    bool progressiveEnabled() const { return progressiveEnabled_; }
    // Sets the bar's flag too.
    void setProgressiveEnabled(bool enabled);
    // The screen loads no separate theme asset or sound bundle.
    std::shared_ptr<ResourceBundle> themeAssetBundle() const { return nullptr; }
    bool soundBundleLoaded() const { return true; }
    std::shared_ptr<ParticleEmitterSprite> particleTouch() const { return nullptr; }

    // --- Schedulers, from the stage to the removal ---
    const std::shared_ptr<MiniProcessManager>& localProcessManager() const { return windowScheduler_; }
    const std::shared_ptr<MiniProcessManager>& particleSystemProcessManager() const { return particleScheduler_; }
    const std::shared_ptr<MiniProcessManager>& spinLocalProcessManager() const { return spinScheduler_; }

    // --- Signals, without values ---
    BaseSignal& introCompleteSignal() { return *introComplete_; }
    BaseSignal& soundBundleLoadedSignal() { return *soundBundleLoaded_; }
    BaseSignal& freeSpinTransitionInCompleteSignal() { return *freeSpinTransitionInComplete_; }
    BaseSignal& freeSpinTransitionOutCompleteSignal() { return *freeSpinTransitionOutComplete_; }
    BaseSignal& showBonusGameIntroComplete() { return *showBonusGameIntroComplete_; }
    BaseSignal& hideBonusGameIntroComplete() { return *hideBonusGameIntroComplete_; }
    BaseSignal& showBonusGameOutroComplete() { return *showBonusGameOutroComplete_; }

    // --- Operations ---
    // Clears the highlights, runs the bar's intro, shows "Base", hides "Free", "FreeSpin_Intro"
    // and "Bonus_Intro", plays "OnSlotEntered" tracked on the window scheduler under that name,
    // and dispatches introCompleteSignal before it returns.
    void doIntro();
    // Completes the window scheduler's animation "intro" when one runs (not "OnSlotEntered").
    void finishIntro();
    // "Base" only; "Free" keeps its visibility.
    void hideView();
    void showView();
    // The window scheduler and the reel engine, each where it exists.
    void pauseView();
    void resumeView();
    // Makes "LuckyDust" untouchable; the screen keeps no touch emitter, so it gives none.
    virtual std::shared_ptr<ParticleEmitterSprite> createParticleTouch();
    void dumpTextureResources() {}
    void restoreTextureResources() {}
    // --- Win highlighting (SlotsTemplateViewHighlights.cpp) ---
    using Outcomes = std::vector<std::shared_ptr<SlotsOutcome>>;
    using Cells = std::vector<std::vector<int32_t>>;
    static constexpr const char* HIGHLIGHT_SEQUENCE = "flashPaylines";
    static constexpr const char* STEP_ANIMATION = "flashPayline";
    static constexpr const char* OVERVIEW_ANIMATION = "freeSpinFlashPayline";
    static constexpr const char* PAY_ANIMATION = "Pay_Anim";
    static constexpr const char* BOX_STYLE = "PayBox";
    static constexpr const char* LINE_CONTEXT = "currentPaylineIndex";
    // The standard win highlight: unless every win shares its cells, all winning boxes at
    // once, then each winning outcome in turn. Without a callback the outcomes repeat until
    // killed or replaced; with one everything plays once and then the callback runs. No list:
    // nothing is drawn and the callback runs at once.
    void highlightMBallStyle(const Outcomes* outcomes, double betMultiplier, std::function<void()> onComplete = {});
    // Only the lines that triggered the bonus game ("bonus") or the free spins ("freeSpins");
    // the whole sequence repeats without a callback.
    void highlightBonusOrFreeSpinLine(const Outcomes* outcomes, double betMultiplier, std::string_view highlightType,
                                      std::function<void()> onComplete = {});
    // Ends every highlight at once; a highlight's callback runs unless events are suppressed.
    // Nothing once the screen was removed.
    virtual void killHighlightLines(bool suppressEvents = false, bool retainWinAmount = false);
    // Empties the box layer and stops the payline overlays' animations.
    void clearPaylineHighlights();
    // Draws one outcome's boxes and plays the markers of its payline.
    void highlight(int32_t lineIndex, const Cells* matched, const std::optional<std::vector<int32_t>>& payline,
                   bool drawBoxes = true, bool setLineContext = true);
    // The place of the line among the machine's paylines; -1 when none.
    int32_t findPaylineIndex(const std::optional<std::vector<int32_t>>& payline) const;
    // Numbers each outcome by its place in the list, then orders a copy for highlighting.
    void sortOutcomes(const Outcomes& outcomes);
    const Outcomes& sortedOutcomes() const { return sortedOutcomes_; }
    // Negative when a goes first, positive when b does, 0 when they rank the same.
    static int outcomeSort(const SlotsOutcome& a, const SlotsOutcome& b);
    static bool shouldHighlightOutcome(const SlotsOutcome& outcome);
    static bool allOutcomesAreSameSymbols(const Outcomes& outcomes);
    const std::optional<std::set<std::string>>& playedHighlightSounds() const { return playedHighlightSounds_; }

    // The payline overlay object in a cell, none when the cell has none.
    std::shared_ptr<DisplayObject> paylineOverlayAt(int32_t reel, int32_t row) const;
    // Whether the answer's mystery positions mark the cell "REPLACE".
    bool isMysteryReplaced(int32_t reel, int32_t row) const;
    // Stops the streak player, when there is one.
    void removeStreakPlayer();

    // --- Reel events and transitions (SlotsTemplateViewReels.cpp, SlotsTemplateViewTransitions.cpp) ---
    using Window = std::vector<std::vector<std::string>>;
    // The script's finished signal of a phase that still runs, or none: the caller waits for it.
    using PhaseWait = Signal<>*;
    void spin();
    void onSymbolHit(const std::string& reelSetName, const Window& window);
    void stopWindow(const std::string& reelSetName, const Window& window, const Value& windowContext,
                    const std::vector<std::shared_ptr<SlotsOutcome>>& outcomes, const std::vector<int32_t>& stops,
                    bool quickStop = false, std::shared_ptr<MachineExtraInfo> machineExtraInfo = nullptr);
    // Whether a quick stop must wait: the keep flag, the engine not yet ready for one, or the
    // answer not yet taken in.
    bool keepReelsSpinning() const;
    bool keepFlag() const { return keepReelsSpinning_; }
    bool allowQuickStop() const { return allowQuickStop_; }
    // Takes a spin answer into the screen's context (the record itself).
    void takeBetResponse(SlotsBetResponse& response);
    void setContextPayoutType(const SlotsBetResponse& response);
    void onFakeAnticipation(int32_t reel, const Value& data);
    void onBetChanged(double lineBet);
    void setTotalChips(double value, bool force = false);
    double shownBalance() const { return shownBalance_; }
    void playWinVoiceDialog(const std::string& soundId, double odds);
    PhaseWait onEndOfSpin();
    PhaseWait onEndOfFreeSpin();
    PhaseWait onFreeSpinStart();
    PhaseWait onFreeSpinOver();
    void playFreeSpinTransitionInAnimation(bool isResume = false);
    void hideFreeSpinTransition(bool isResume = false);
    void playFreeSpinTransitionOutAnimation();
    void hideFreeSpinOutro();
    void setFreeSpinDirection();
    void resetFreeSpinDirection();
    void showReelBlocker(bool visibility);
    void showBonusGameIntro();
    void hideBonusGameIntro();
    void showBonusGameOutro();
    void hideBonusGameOutro();
    // Functions the theme's animations call on the screen.
    void instantiateStyleAsChild(const std::string& styleName, const std::string& parentName);
    void setVolume(const std::string& soundId, double volume);
    void fadeOutAndDisposeChild(const std::string& childName, double seconds);
    const std::shared_ptr<ReelMatchInfo>& reelMatchInfo() const { return reelMatchInfo_; }
    const std::shared_ptr<MysterySymbolPositions>& mysterySymbolPositions() const { return mysteryPositions_; }

    // --- Anticipation and scripted sequences (SlotsTemplateViewAnticipation.cpp, SlotsTemplateViewSequences.cpp) ---
    PhaseWait runPhaseRules(std::string_view phase);
    PhaseWait onNudge(const std::vector<int32_t>& nudges);
    void onAnticipation(bool show, int32_t index, bool won, bool reset);
    void showAnticipationReel(int32_t index);
    void hideAnticipationReel(int32_t index);
    void hideAnticipationReels();
    void hideAnticipationPreviews();
    void hideAnticipationReelsBonus();
    void hideAnticipationReelsFS();
    const std::vector<int32_t>& bonusReelsOn() const { return bonusReelsOn_; }
    const std::vector<int32_t>& freeSpinReelsOn() const { return freeSpinReelsOn_; }
    void resetReelMatches();
    void onReelMatch(int32_t reelIndex);
    void reelMatchSequenceComplete();
    void buildReelMatchSequence(const std::string& intro, const std::string& outro, const std::string& reelTemplate,
                                double introOutroDuration, double durationPerReel);
    void buildFSReelMatchSequence(const std::string& reelTemplate);
    void buildAndPlayMysterySequence(const std::string& templateName, const std::string& animationName,
                                     const std::string& parent, bool loop = false, const std::string& style = {});
    void instantiateStyleAtReelPosition(const std::string& style, const std::string& parent,
                                        const std::string& animation, bool loop, int32_t reelIndex, int32_t row);
    // Per reel, one cell per row, each empty or holding one object; none until first needed.
    using CellGrid = std::vector<std::vector<std::shared_ptr<DisplayObject>>>;
    const std::optional<CellGrid>& paylineOverlayGrid() const { return paylineOverlays_; }
    const std::optional<CellGrid>& stickyWildGrid() const { return stickyWilds_; }
    void initPaylineOverlayMultiplierSymbols();
    void initStickyWildSymbols();
    void returnPaylineOverlayMultiplierSymbols();
    void returnStickyWildSymbols();
    void clearPaylineOverlayMultiplierSymbols();
    bool hasPaylineOverlayMultiplierSymbol(int32_t reel, int32_t row) const;

protected:
    void addedToStage() override;
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;
    void removeFromStage() override;

    // The reels' and the bar's listeners of the screen.
    virtual void registerSlotsListeners();
    // A spin answer (the record as the signal carries it).
    virtual void onBetResponse(const Value& response);
    // The screen's handlers of the theme's reel script.
    virtual void scriptPlayAnimation(SEPlayAnimationAction&, const std::string&, const std::string&, int32_t, int32_t);
    virtual void scriptPlayAnimationFromScripting(SEPlayScriptingAnimationAction&, const std::string&,
                                                  const std::string&, int32_t, int32_t);
    virtual void scriptKeepReelsSpinning(SEKeepReelsSpinningAction&, const std::string&, const std::string&, int32_t,
                                         int32_t);
    virtual void scriptLetReelsStop(SELetReelsStopAction&, const std::string&, const std::string&, int32_t, int32_t);
    virtual void scriptInstantiateStickyWild(SEStickyWildAction&, const std::string&, const std::string&, int32_t,
                                             int32_t);
    virtual void scriptInstantiatePaylineOverlay(SEPaylineOverlayAction&, const std::string&, const std::string&,
                                                 int32_t, int32_t);

    bool keepReelsSpinning_ = false;
    std::vector<std::vector<std::string>> window_;

private:
    // Plays a screen animation tracked on the window scheduler under `id`; `done` runs at its end,
    // or at once when the screen has no such animation.
    void playTracked(std::string_view name, std::string_view id, std::function<void()> done, bool fromScripting = false);
    // Reports an index out of range, once per answer.
    void reportBadIndex(const std::string& what);
    // The active set as a row of the anticipation tables.
    int32_t anticipationSet() const;
    void showAnticipationPreview(int32_t index);
    void hideAnticipationPreview(int32_t index);
    void fadeTo(const std::shared_ptr<DisplayObject>& target, double seconds, double alpha, std::function<void()> done = {});
    void fadeOutAndStop(const std::shared_ptr<DisplayObject>& target);
    // The grid for the rows of every reel, all cells empty.
    CellGrid emptyGrid() const;
    void returnGrid(std::optional<CellGrid>& grid);
    void instantiateForContainer(std::optional<CellGrid>& grid, SEInstantiateStyleAction& action, int32_t reel,
                                 int32_t row);
    // The text of an expression of a script action, evaluated by the screen.
    std::string evaluatedText(const std::optional<std::string>& expression);
    // One kind of landed symbol after a reel stopped.
    void fakeAnticipationFor(int32_t reel, const Value& list, int32_t& count, const std::vector<int32_t>* laterReels,
                             bool bonus);

    // Throws for a required control or data model the theme lacks, before anything is set up.
    void checkLayoutContract();
    void initSlotsWindow();
    void initReelEngine();
    void registerScriptHandlers(ScriptEngine& script);
    void initLineHighlight();
    void initPaylines();
    void initStreakPlayer();
    void initAnticipationReels();
    void initAnticipationParticles();
    void introComplete();
    void hostBonusGameView();
    std::shared_ptr<SlotsTemplateView> self();

    int32_t specId_;
    std::string theme_;
    std::string themeName_;
    std::vector<int32_t> initialStop_;
    std::shared_ptr<SlotMachineSpec> spec_;
    int64_t loadStartTime_ = 0;

    // Injected.
    std::weak_ptr<Injector> injector_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ProcessManager> mainScheduler_;
    std::shared_ptr<ConsoleModel> consoleLog_;
    std::shared_ptr<BetableSlotsBetResponseSignal> betResponse_;
    Value appVersion_;
    Value appStoreVersion_;

    std::shared_ptr<BaseLayoutView> controlsView_;
    ISlotsTemplateControls* controls_ = nullptr;
    std::shared_ptr<SlotsTemplatePayoutFrameView> payoutView_;
    std::shared_ptr<DisplayObjectContainer> bonusGameHost_;
    std::shared_ptr<SlotsTemplateBonusGameView> bonusGameView_;

    std::shared_ptr<ReelEngine> reelEngine_;
    std::shared_ptr<ScriptEngine> scriptEngine_;
    std::shared_ptr<ISymbolStreakPlayer> streakPlayer_;
    Value variables_;
    std::shared_ptr<DisplayObject> windowControl_;
    std::vector<std::shared_ptr<DisplayObjectContainer>> clipContainers_;
    std::shared_ptr<DisplayObjectContainer> paylinesContainer_;
    std::shared_ptr<MeshBatch> boxLayer_;
    Point highlightOrigin_{};
    std::vector<int32_t> lineHighlightCounts_;
    int32_t activeReelSetIndex_ = NORMAL_REEL_SET;
    bool missingWindowReported_ = false;
    SlotsAnticipationTables anticipation_;

    // Highlighting.
    void initHighlightCounts(std::size_t outcomes);
    // Ends the running highlight and gives the new one's timeline; none when there is nothing
    // to highlight, after calling back.
    std::shared_ptr<Timeline> beginHighlight(const Outcomes* outcomes, const std::function<void()>& onComplete);
    std::shared_ptr<Timeline> generateOutcomesTimeline(double betMultiplier, bool repeat);
    std::shared_ptr<Animation> generateAllOutcomeTimeline(const Outcomes& outcomes);
    std::shared_ptr<Animation> createPaylineHighlight(const std::shared_ptr<SlotsOutcome>& outcome, double betMultiplier);
    std::shared_ptr<Animation> createScreenAnimation(const char* name);
    void onPaylineAnimationStart(const std::shared_ptr<SlotsOutcome>& outcome);
    void animateWinningSymbols(const Cells& cells, int32_t multiplier);
    void animateSymbolParts(const std::shared_ptr<BaseSymbol>& symbol, int32_t reel, int32_t row);
    void drawHighlightBox(int32_t reel, int32_t row, uint32_t color);
    bool cellInReels(const std::vector<int32_t>& cell);
    std::shared_ptr<BaseSymbol> symbolAt(int32_t reel, int32_t row) const;
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer_;
    Outcomes sortedOutcomes_;
    bool playHighlightSounds_ = true;
    std::optional<std::set<std::string>> playedHighlightSounds_;
    bool badCellReported_ = false;

    bool pauseAutoSpin_ = false;
    bool allowQuickStop_ = false;
    int32_t bonusAnticipationCount_ = 0;
    int32_t freeSpinAnticipationCount_ = 0;
    double shownBalance_ = 0;
    std::vector<int32_t> bonusReelsOn_;
    std::vector<int32_t> freeSpinReelsOn_;
    std::shared_ptr<ReelMatchInfo> reelMatchInfo_;
    std::shared_ptr<MysterySymbolPositions> mysteryPositions_;
    bool badIndexReported_ = false;
    std::optional<CellGrid> paylineOverlays_;
    std::optional<CellGrid> stickyWilds_;
    std::shared_ptr<SlotsAnticipationSignal> anticipationSignal_;
    std::shared_ptr<SlotsFakeAnticipationSignal> fakeAnticipationSignal_;
    bool inFreeSpins_ = false;
    bool progressiveEnabled_ = false;

    std::shared_ptr<MiniProcessManager> windowScheduler_;
    std::shared_ptr<MiniProcessManager> particleScheduler_;
    std::shared_ptr<MiniProcessManager> spinScheduler_;

    std::shared_ptr<BaseSignal> introComplete_;
    std::shared_ptr<BaseSignal> soundBundleLoaded_;
    std::shared_ptr<BaseSignal> freeSpinTransitionInComplete_;
    std::shared_ptr<BaseSignal> freeSpinTransitionOutComplete_;
    std::shared_ptr<BaseSignal> showBonusGameIntroComplete_;
    std::shared_ptr<BaseSignal> hideBonusGameIntroComplete_;
    std::shared_ptr<BaseSignal> showBonusGameOutroComplete_;
};

}  // namespace lumi
