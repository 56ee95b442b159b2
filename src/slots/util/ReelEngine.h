#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/record/Record.h"
#include "platform/clock/Animatable.h"
#include "platform/event/Connection.h"
#include "platform/inject/Injectable.h"
#include "platform/value/Value.h"
#include "server/dataModel/IDataModel.h"
#include "slots/dataModel/scriptEngine/SECondition.h"
#include "slots/dataModel/slots/ReelSetProvider.h"
#include "slots/util/ReelState.h"
#include "slots/util/SymbolSort.h"

namespace lumi {

class BaseLayoutView;
class BaseSignal;
class BaseSymbol;
class DisplayObject;
class DisplayObjectContainer;
class MachineExtraInfo;
class MiniProcessManager;
class MiniSoundManager;
class ProcessManager;
class ResourceBundle;
class ScriptEngine;
class SlotMachineSpec;
class SlotsAnticipationSignal;
class SlotsFakeAnticipationSignal;
class SlotsOutcome;
class SlotsSymbolMatchedSignal;
class Symbol;
class SEWildExpandAction;
class SEReelMatchAction;
class SEInstantiateStyleAction;
class SEInstantiateSymbolAction;
class SEHideAllSymbolsOnReelAction;
class SEAnimateSymbolAction;
class SEAnimateInstantiatedStyles;
class SEClearInstantiatedStyles;
class SEAnimateVisibleSymbolByNameAction;
class SEReplaceVisibleSymbolAction;
class SEPlaySoundAction;
class SEStopSoundByIdAction;
class SEStopSoundCollectionAction;
class SEPlayMusicAction;
class SEStopMusicAction;
class SEPauseMusicAction;
class SEUnpauseMusicAction;
class SESetContextValueAction;
class SEModifyControlAction;

// The base of the reel classes: shows a machine's reels in clip containers, keeps the symbol
// objects in pools, orders them in depth, and turns what happens on the reels into named
// signals and reel-script events. It moves nothing itself: a reel class (the drum reel) adds
// the motion in its overrides and calls the hooks onReelsStarted, onReelStopped,
// onSymbolStopped and onReelsStopped as reels start and land.
//
// Built by a screen's data model from the "reelEngine" entry of its "Data" resource, which sets
// the settings by name; then, in this order: the named signals (inject), initialize,
// setWindowHeight, setInitialStop, setSpec, setScriptEngine (when the screen has a script), and
// one frame later the screen's scheduler starts calling advanceTime.
//
// The owning screen is held weakly (it owns the engine through its data model): once it is
// gone, script events, context values and styles are skipped.
//
// Make it with std::make_shared: script handlers and deferred calls hold it weakly.
class ReelEngine : public Record,
                   public IDataModel,
                   public Animatable,
                   public Injectable,
                   public std::enable_shared_from_this<ReelEngine> {
    LUMI_RECORD(ReelEngine)

    static constexpr std::string_view REELS_SCHEDULER = "ReelEngine_Reels";
    static constexpr std::string_view SYMBOLS_SCHEDULER = "ReelEngine_Symbols";
    // reelState.
    static constexpr std::string_view STATE_STOPPED = ReelState::STOPPED;
    static constexpr std::string_view STATE_SPINNING = ReelState::SPINNING;
    static constexpr std::string_view STATE_STOPPING = ReelState::STOPPING;

    using Window = SEWindow;  // window[row][reel]
    using Outcomes = std::vector<std::shared_ptr<SlotsOutcome>>;
    using Containers = std::vector<std::shared_ptr<DisplayObjectContainer>>;
    // Makes an empty symbol object of the engine's symbol class.
    using SymbolFactory = std::function<std::shared_ptr<BaseSymbol>()>;
    using StopOrder = std::map<std::string, std::vector<int32_t>>;

    // The named signals, filled by inject (or set directly); any may be none.
    struct Signals {
        std::shared_ptr<BaseSignal> reelsStarted;    // "SlotsReelsStarted"
        std::shared_ptr<BaseSignal> reelStopped;     // "SlotsReelStopped" (reel index)
        std::shared_ptr<BaseSignal> reelsStopped;    // "SlotsReelsStopped", on the next frame
        std::shared_ptr<BaseSignal> nudgesComplete;  // "SlotsNudgesComplete"
        std::shared_ptr<SlotsAnticipationSignal> anticipation;          // "SlotsAnticipation"
        std::shared_ptr<SlotsFakeAnticipationSignal> fakeAnticipation;  // "SlotsFakeAnticipation"
        std::shared_ptr<SlotsSymbolMatchedSignal> symbolMatched;        // "SlotsSymbolMatched"
    };

    // Without a factory the symbols are plain BaseSymbols.
    explicit ReelEngine(SymbolFactory symbolClass = {});
    ~ReelEngine() override;
    ReelEngine(const ReelEngine&) = delete;
    ReelEngine& operator=(const ReelEngine&) = delete;

    // --- Settings, copied by name from data ---
    double defaultSpinTime = 1;        // seconds
    double msBetweenReelStops = 500;   // milliseconds
    double msBetweenFreeSpins = 500;   // milliseconds
    int32_t vGap = 0;
    int32_t hGap = 0;
    bool enableFakeAnticipation = false;
    int32_t visibleRowCountPadding = 1;
    // Rows per reel; empty until setSpec fills it with the spec's window height.
    std::vector<int32_t> columnHeights;
    std::vector<double> columnOffsets;  // accepted, not read
    // Per reel set name, the order in which its reels are told to stop; none when not set.
    std::optional<StopOrder> reelSetStopOrder;
    // Per reel, the reel it follows this spin (-1: none); set by the screen.
    std::vector<int32_t> reelMatches;
    // Reels that stay still during the next spin, ascending.
    std::vector<int32_t> reelLocks;
    std::string swapWildSymbolImageName;  // accepted, not read
    std::string symbolSortTieBreaker{SymbolSort::TOP_DOWN};

    int32_t symbolWidth() const { return symbolWidth_; }
    int32_t symbolHeight() const { return symbolHeight_; }
    // Setting a size sets its half too.
    void setSymbolWidth(int32_t width);
    void setSymbolHeight(int32_t height);
    double halfSymbolWidth() const { return halfSymbolWidth_; }
    double halfSymbolHeight() const { return halfSymbolHeight_; }
    // The height of the screen's window control, in pixels (NaN until set).
    void setWindowHeight(double height) { windowHeight_ = height; }
    double windowHeight() const { return windowHeight_; }
    // The stop order of that reel set name; none when there is none.
    const std::vector<int32_t>* stopOrderFor(const std::string& reelSetName) const;
    // The stop order as data holds it (an object of lists), or null; and set from that form.
    Value reelSetStopOrderValue() const;
    void setReelSetStopOrderValue(const Value& value);

    Signals signals;

    // --- Set-up ---
    // Fills the named signals from the injector.
    void inject(Injector& in) override;
    // Keeps them and creates the two schedulers on the main scheduler (taking over the names
    // from an engine that had them).
    void initialize(Containers clipContainers, const std::shared_ptr<BaseLayoutView>& screen,
                    const std::shared_ptr<ProcessManager>& mainScheduler, std::shared_ptr<ResourceBundle> bundle,
                    std::shared_ptr<MiniSoundManager> soundManager);
    void setInitialStop(std::vector<int32_t> stops) { initialStops_ = std::move(stops); }
    // Keeps the spec, fills unset column heights, runs onSpecSet, then selects reel set 0.
    void setSpec(std::shared_ptr<SlotMachineSpec> spec);
    // Keeps it; when given, initialises it (reel count of set 0, column heights, the symbol
    // scheduler) and registers the engine's action handlers.
    void setScriptEngine(std::shared_ptr<ScriptEngine> scriptEngine);

    // --- Reel sets and geometry ---
    // Selects the spec's reel set `index` (the old one becoming the previous) and runs
    // onReelSet; an index the spec has no set for changes nothing.
    virtual void setReelSet(int32_t index);
    int32_t getReelSetIndex() const { return reelSetIndex_; }
    int32_t previousReelSetIndex() const { return previousReelSetIndex_; }
    int32_t numReels() const { return static_cast<int32_t>(reelSet_.size()); }
    const std::string& reelSetName() const { return reelSetName_; }
    const std::string& reelState() const { return reelState_; }
    bool quickStopEnabled() const { return quickStopEnabled_; }
    bool quickStopRequested() const { return quickStopRequested_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    const ReelSet& reelSet() const { return reelSet_; }
    const ReelSet& previousReelSet() const { return previousReelSet_; }
    int32_t symbolSetIndex() const { return symbolSetIndex_; }
    const Containers& clipContainers() const { return clipContainers_; }
    // The set's clip container (the reel is ignored here); none without one.
    virtual std::shared_ptr<DisplayObjectContainer> getClipContainer(int32_t reelSetIndex, int32_t reelIndex = 0);
    virtual double getReelX(int32_t reelSetIndex, int32_t reelIndex);
    virtual double getReelY(int32_t reelSetIndex, int32_t reelIndex);
    // The fraction of a cell pitch by which the reel's rows shift up to centre a column that
    // does not fill the window (0 when it does, or without a window height).
    virtual double getWindowOffset(int32_t reelIndex);
    // The rows of the reel (its column height; 0 beyond them).
    int32_t columnHeight(int32_t reelIndex) const;

    // --- Spinning and landing ---
    // Base: clears both quick-stop flags, writes "previousReelSetName", lets the script drop
    // outstanding rules. The reel class starts the reels.
    virtual void spin();
    // Base: records the result and writes "currentReelSetName". The reel class lands the reels.
    virtual void stop(const std::string& reelSetName, const Window& window, const Value& windowContext,
                      const Outcomes& outcomes, const std::vector<int32_t>& stops, bool quickStop = false,
                      std::shared_ptr<MachineExtraInfo> machineExtraInfo = nullptr, bool allowAnticipation = true);
    // The script's symbol-hit event for every cell of the window, row by row, reel by reel.
    void onSymbolsHit(const std::string& reelSetName, const Window& window);
    // Empty in the base.
    virtual void nudgeReels(const std::vector<int32_t>& nudges);
    // A non-empty list becomes the locks, ascending; an empty one or none clears them.
    void initializeReelLocks(const std::optional<std::vector<int32_t>>& locks);
    void initializeReelMatches(int32_t size, int32_t defaultValue = -1);
    // Empty in the base.
    virtual void setReels(const Window& window);
    virtual void refreshReels();
    virtual void hideReels();

    // The result recorded by stop.
    const Window& window() const { return window_; }
    const Value& windowContext() const { return windowContext_; }
    const std::optional<Outcomes>& outcomes() const { return outcomes_; }
    const std::vector<int32_t>& stops() const { return stops_; }
    const std::vector<int32_t>& initialStops() const { return initialStops_; }
    const std::shared_ptr<MachineExtraInfo>& machineExtraInfo() const { return machineExtraInfo_; }
    bool allowAnticipation() const { return allowAnticipation_; }

    // --- Symbols and styles ---
    // The symbol object of a cell, rows from -1; none in the base.
    virtual std::shared_ptr<BaseSymbol> getVisibleSymbolDisplayObject(int32_t reel, int32_t row);
    // A pooled symbol object of that name for the reel, or a new one; none for a name the spec
    // does not know (nothing taken). Its animations are stopped; position, alpha, scale and
    // rotation are as it was left.
    virtual std::shared_ptr<BaseSymbol> getSymbolDisplayObject(const std::string& name, int32_t reel);
    // Takes it off its parent (not disposed) into the pool of its own symbol set.
    void returnSymbolDisplayObject(const std::shared_ptr<BaseSymbol>& symbol);
    // The symbol's style, uncached, untouchable, named after the symbol, scale 1; none for a
    // name the spec does not know or an image the screen has no style for.
    std::shared_ptr<DisplayObject> makeSymbolImage(const std::string& name, int32_t reel,
                                                   const std::shared_ptr<DisplayObjectContainer>& container = nullptr);
    // A new symbol object holding the image, sized and pivoted on it; none without an image.
    std::shared_ptr<BaseSymbol> makeSymbolDisplayObject(const std::string& name, int32_t reel);
    // Empty in the base.
    virtual void replaceVisibleSymbolDisplayObject(const std::shared_ptr<BaseSymbol>& symbol,
                                                   std::optional<int32_t> reelIndexOverride = std::nullopt);
    virtual void hideSymbolsOnReel(int32_t reelIndex, double seconds);
    virtual void insertSymbolAtPosition(const std::shared_ptr<BaseSymbol>& symbol, int32_t reelIndex, int32_t row,
                                        double fadeSeconds);
    virtual void replaceVisibleSymbol(const std::shared_ptr<Symbol>& oldSymbol, const std::shared_ptr<Symbol>& newSymbol,
                                      int32_t reelIndex = -1);
    virtual void animateVisibleSymbolsByName(const std::vector<std::string>& names, const std::string& animation,
                                             int32_t reelIndex = -1, std::optional<std::string> skin = std::nullopt);
    virtual void animateVisibleSymbolsByNameAndRow(const std::vector<std::string>& names, const std::string& animation,
                                                   int32_t row, const std::string& sound = {});
    // Plays the animation on the symbol once and records it for stopAllAnimationSymbols.
    void animateSymbol(const std::shared_ptr<BaseSymbol>& symbol, std::optional<std::string> animation = std::nullopt,
                       std::optional<std::string> skin = std::nullopt, bool loop = false);
    void stopAllAnimationSymbols();
    const std::vector<std::shared_ptr<BaseSymbol>>& animatedSymbols() const { return animatedSymbols_; }
    // Makes it active and runs onSymbolSet, unless it already is.
    void setSymbolSetIndex(int32_t index, bool clearCurrentSymbols = false);
    // Styles placed by script actions or the screen, handed back together.
    std::vector<std::shared_ptr<DisplayObject>> instantiatedStyles;
    void clearAllInstantiatedStyles();
    bool isBonusSymbol(const std::string& name) const;
    bool isScatterSymbol(const std::string& name) const;
    // The reel's entry of the active symbol set's list (the first list without one; the list's
    // first entry for a reel outside it); none without lists.
    std::optional<std::string> getImageFromList(const std::vector<std::vector<std::string>>& lists,
                                                int32_t reelIndex) const;
    // Whether a "win" outcome's payline cells hold (reel, row).
    bool isSymbolInOutcomes(int32_t reel, int32_t row, const Outcomes* outcomes) const;
    // Fills each anticipation list from the spec once, only while it is empty.
    void findSymbolNames();
    const std::vector<std::string>& scatterAnticipationSymbolNames() const { return scatterNames_; }
    const std::vector<std::string>& bonusAnticipationSymbolNames() const { return bonusNames_; }
    const std::vector<std::string>& extraAnticipationSymbolNames() const { return extraNames_; }

    // The depth comparison: negative puts a behind b (see SymbolSort), with this engine's
    // tie-breaker.
    int32_t sort(const DisplayObject& a, const DisplayObject& b) const;
    // Adds the symbol on top of the set's clip container; nothing without one.
    virtual void addChildToClipContainer(int32_t reelSetIndex, const std::shared_ptr<DisplayObject>& child);
    // Sorts the set's clip container stably by the engine's depth order; nothing without one.
    virtual void sortClipContainer(int32_t reelSetIndex);

    // --- Life cycle ---
    // The frame step; the base does nothing.
    void advanceTime(double seconds) override;
    // Hold and release the reel scheduler only.
    void pause();
    void resume();
    // Forgets the clip containers, stops recorded symbol animations, hands the styles back,
    // disposes the pooled symbols and the script engine and kills both schedulers (they stay
    // readable, empty and off the clock, so a reel class may still halt its own). A reel class
    // releases its reels after calling the base.
    virtual void destroy();

    const std::shared_ptr<MiniProcessManager>& reelProcessManager() const { return reelScheduler_; }
    const std::shared_ptr<MiniProcessManager>& symbolProcessManager() const { return symbolScheduler_; }
    const std::shared_ptr<ScriptEngine>& scriptEngine() const { return scriptEngine_; }
    std::shared_ptr<BaseLayoutView> screen() const { return screen_.lock(); }
    const std::shared_ptr<MiniSoundManager>& soundManager() const { return soundManager_; }
    // The free symbols of a set under a pool key (tests and diagnostics).
    std::size_t pooledCount(int32_t symbolSetIndex, const std::string& key) const;
    // The pool key: the name, with the reel index appended for a reel below 0.
    static std::string poolKey(const std::string& name, int32_t reel);

    // --- Hooks the reel class calls ---
    // "SlotsReelsStarted" now, then the script's reels-started event.
    void onReelsStarted();
    // "SlotsReelStopped" with the reel now, then the script's reel-stopped event.
    void onReelStopped(int32_t reel);
    // The script's symbol-stopped event for the symbol's spec ("SlotsSymbolStopped" is not sent).
    void onSymbolStopped(const std::shared_ptr<BaseSymbol>& symbol, int32_t reel, int32_t row);
    // The end of a landing: the win or loss event (with a script and outcomes), the
    // all-reels-stopped event, reelState "stopped", then exactly one "SlotsReelsStopped" on a
    // later frame: the next one, or the one after the landing rules have finished.
    void onReelsStopped(const std::optional<Outcomes>& outcomes);
    // The script's rules of the phase; true while one of them is still running.
    bool runScriptEngineRules(std::string_view phase, const std::string& reelSetName, const Window& window,
                              const std::vector<std::vector<int32_t>>& paylines);

    // --- Script action handlers (registered by setScriptEngine) ---
    virtual void scriptWildExpand(SEWildExpandAction& action, const std::string& reelSet, const std::string& symbol,
                                  int32_t reel, int32_t row);
    virtual void scriptReelMatch(SEReelMatchAction& action, const std::string& reelSet, const std::string& symbol,
                                 int32_t reel, int32_t row);
    virtual void scriptInstantiateStyleAtPosition(SEInstantiateStyleAction& action, const std::string& reelSet,
                                                  const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptInstantiateSymbolAtPosition(SEInstantiateSymbolAction& action, const std::string& reelSet,
                                                   const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptHideSymbolsOnReel(SEHideAllSymbolsOnReelAction& action, const std::string& reelSet,
                                         const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptAnimateSymbolAtPosition(SEAnimateSymbolAction& action, const std::string& reelSet,
                                               const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptAnimateInstantiatedStyles(SEAnimateInstantiatedStyles& action, const std::string& reelSet,
                                                 const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptClearInstantiatedStyles(SEClearInstantiatedStyles& action, const std::string& reelSet,
                                               const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptAnimateVisibleSymbolByName(SEAnimateVisibleSymbolByNameAction& action, const std::string& reelSet,
                                                  const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptReplaceVisibleSymbol(SEReplaceVisibleSymbolAction& action, const std::string& reelSet,
                                            const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptPlaySound(SEPlaySoundAction& action, const std::string& reelSet, const std::string& symbol,
                                 int32_t reel, int32_t row);
    virtual void scriptStopSoundById(SEStopSoundByIdAction& action, const std::string& reelSet, const std::string& symbol,
                                     int32_t reel, int32_t row);
    virtual void scriptStopSoundCollection(SEStopSoundCollectionAction& action, const std::string& reelSet,
                                           const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptPlayMusic(SEPlayMusicAction& action, const std::string& reelSet, const std::string& symbol,
                                 int32_t reel, int32_t row);
    virtual void scriptStopMusic(SEStopMusicAction& action, const std::string& reelSet, const std::string& symbol,
                                 int32_t reel, int32_t row);
    virtual void scriptPauseMusic(SEPauseMusicAction& action, const std::string& reelSet, const std::string& symbol,
                                  int32_t reel, int32_t row);
    virtual void scriptUnpauseMusic(SEUnpauseMusicAction& action, const std::string& reelSet, const std::string& symbol,
                                    int32_t reel, int32_t row);
    virtual void scriptSetContextValue(SESetContextValueAction& action, const std::string& reelSet,
                                       const std::string& symbol, int32_t reel, int32_t row);
    virtual void scriptModifyControl(SEModifyControlAction& action, const std::string& reelSet, const std::string& symbol,
                                     int32_t reel, int32_t row);

protected:
    // --- Hooks a reel class overrides; empty in the base ---
    // After the spec and the column heights are in place, before reel set 0 is selected.
    virtual void onSpecSet();
    // After setReelSet made a set active (the previous one is previousReelSet()).
    virtual void onReelSet();
    // After setSymbolSetIndex changed the active symbol set.
    virtual void onSymbolSet(bool clearCurrentSymbols);

    // The x of a cell's left edge for a style a script places on it: inside a parent of the
    // screen's, or (inClipContainer) inside the clip container getClipContainer gives.
    virtual double styleCellX(int32_t reel, bool inClipContainer) const;
    // Tweens the target's alpha to `alpha` on the global tween clock, untracked on the symbol
    // scheduler so that the engine's end takes the fade with it; onComplete runs at its end.
    void fadeAlpha(const std::shared_ptr<DisplayObject>& target, double seconds, double alpha,
                   std::function<void()> onComplete = {});
    // Sets the target's alpha to 0 and tweens it to toAlpha, as fadeAlpha.
    void fadeIn(const std::shared_ptr<DisplayObject>& target, double toAlpha, double seconds);

    // Writes a debug or trace line to the console, when there is one.
    static void debug(std::string_view line);
    static void trace(std::string_view line);
    // The handler's trace line: name(record class, reel set, symbol, reel, row).
    static void traceHandler(std::string_view handler, std::string_view actionClass, const std::string& reelSet,
                             const std::string& symbol, int32_t reel, int32_t row);

    // Engine state that reel classes read and write.
    std::string reelState_{STATE_STOPPED};
    bool quickStopRequested_ = false;
    bool quickStopEnabled_ = false;
    std::shared_ptr<SlotMachineSpec> spec_;
    ReelSet reelSet_;
    ReelSet previousReelSet_;
    int32_t reelSetIndex_ = 0;
    int32_t previousReelSetIndex_ = 0;
    int32_t symbolSetIndex_ = 0;
    Containers clipContainers_;
    std::weak_ptr<BaseLayoutView> screen_;
    std::weak_ptr<ProcessManager> mainScheduler_;
    std::shared_ptr<MiniProcessManager> reelScheduler_;
    std::shared_ptr<MiniProcessManager> symbolScheduler_;
    std::shared_ptr<ResourceBundle> resourceBundle_;
    std::shared_ptr<MiniSoundManager> soundManager_;
    std::shared_ptr<ScriptEngine> scriptEngine_;
    double windowHeight_ = std::numeric_limits<double>::quiet_NaN();
    std::string reelSetName_;
    Window window_;
    Value windowContext_;
    std::optional<Outcomes> outcomes_;
    std::vector<int32_t> stops_;
    std::vector<int32_t> initialStops_;
    std::shared_ptr<MachineExtraInfo> machineExtraInfo_;
    bool allowAnticipation_ = true;

private:
    void registerActionHandlers();
    void dropLandingWait();
    void dispatchReelsStoppedNextFrame();

    SymbolFactory symbolClass_;
    int32_t symbolWidth_ = 135;
    int32_t symbolHeight_ = 135;
    double halfSymbolWidth_ = 67.5;
    double halfSymbolHeight_ = 67.5;
    std::vector<std::shared_ptr<BaseSymbol>> animatedSymbols_;
    std::vector<std::string> scatterNames_;
    std::vector<std::string> bonusNames_;
    std::vector<std::string> extraNames_;
    // Per symbol set index, pool key to the free symbols (the last returned on top).
    std::vector<std::unordered_map<std::string, std::vector<std::shared_ptr<BaseSymbol>>>> pools_;
    // The landing's wait for the script's finished signal.
    Connection landingWait_;
    // Images the screen had no style for, reported once each.
    std::vector<std::string> missingImages_;
};

}  // namespace lumi
