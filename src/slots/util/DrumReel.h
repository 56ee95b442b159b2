#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "slots/util/AnticipationInfo.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/ReelRenderData.h"

namespace lumi {

class DelayedCall;
class Shape;

// The reel class the slot machines use: every reel an endless strip of symbols scrolling
// through the window, moved frame by frame with acceleration, top speed and deceleration, and
// landed so that the window shows the machine strip at the server's stop, with a short
// overshoot and return.
//
// Motion is in strip steps (one cell) and seconds of frame time; accelerations are the change
// of speed per 1/60 s, applied as value x 60 x the frame's seconds, and one frame never moves
// a reel by more than 0.99 step, so that a long frame skips no strip index (the landing tests
// pass through every index). A reel's position is its `offset` in [0, strip length): its whole
// part is the strip index in the top window row. Moving forward (direction 1, positive speed)
// the position decreases and symbols move down the window.
//
// Reel starts and stop requests are delayed calls on the reel scheduler "ReelEngine_Reels";
// the motion runs in advanceTime. A stop halts that scheduler (tweens completed, pending calls
// dropped), so a later stop replaces an earlier one.
//
// A reel whose delayed start had not run when the stop came is landed where it stands at its
// stop request, like a locked reel, with the server's symbols and its landing events, and
// passes the stop on: otherwise it would show the previous spin's symbols and hold up the
// reels after it.
class DrumReel : public ReelEngine {
    LUMI_RECORD(DrumReel)

    static constexpr std::string_view FAKE_ANTICIPATION_FREESPIN = "freeSpin";
    static constexpr std::string_view FAKE_ANTICIPATION_BONUS = "bonus";
    // The delay of a quick stop's requests, and of the reels a stop order leaves out.
    static constexpr double TOGETHER_DELAY = 0.02;
    // The most a frame moves a reel, in steps.
    static constexpr double MAX_STEP = 0.99;

    using Replaces = std::map<std::string, std::string, std::less<>>;
    using AnticipationList = std::vector<std::shared_ptr<AnticipationInfo>>;
    // The fake anticipation's lists under FAKE_ANTICIPATION_FREESPIN and FAKE_ANTICIPATION_BONUS.
    using FakeAnticipationData = std::map<std::string, AnticipationList, std::less<>>;
    // getAnticipationSymbolRow's answer for a reel without such a symbol.
    static constexpr int32_t NO_ANTICIPATION_ROW = 2147483647;
    // replaceVisibleSymbolDisplayObject's override that leaves the old object's reel alone.
    static constexpr int32_t KEEP_REEL_INDEX = 2147483647;

    explicit DrumReel(SymbolFactory symbolClass = {});
    ~DrumReel() override;

    // --- Settings, copied by name from data ---
    double maxSpeed = 6;                  // steps per second
    double anticipationSpeed = 6;         // steps per second
    double acceleration = 0.3;            // per 1/60 s
    double deceleration = 0.75;           // per 1/60 s
    double anticipationDeceleration = 0.75;
    // Above 0: every reel first winds backwards, starting at this backward speed.
    double cockbackAcceleration = 0;
    // Per reel, milliseconds between spin and its start; reels beyond the list start after 0.
    std::vector<double> msDelaysBeforeReelStarts{0, 0, 0, 0, 0};
    int32_t msAnticipationDelay = 0;
    // Per reel, strip symbol name to the name shown in its place; filled at run time.
    std::vector<Replaces> myReplaces;

    // --- Spinning and landing ---
    void spin() override;
    void stop(const std::string& reelSetName, const Window& window, const Value& windowContext,
              const Outcomes& outcomes, const std::vector<int32_t>& stops, bool quickStop = false,
              std::shared_ptr<MachineExtraInfo> machineExtraInfo = nullptr, bool allowAnticipation = true) override;
    void advanceTime(double seconds) override;

    // From now on show newSymbol wherever the reel's strip (every reel's for -1) has oldSymbol.
    void addToMyReplaces(const std::string& oldSymbol, const std::string& newSymbol, int32_t reelIndex = -1);
    void clearMyReplaces();
    // Random directions for a free spin (1 or -1 each, never all alike), and back to 1.
    void setReelsDirections();
    void resetReelsDirections();
    // Per reel 1 or -1; empty when every reel moves forward.
    const std::vector<int32_t>& reelsDirection() const { return reelsDirection_; }
    void setReelsDirection(std::vector<int32_t> directions) { reelsDirection_ = std::move(directions); }
    int32_t reelDirection(int32_t reel) const;

    // --- Geometry and cells ---
    double getReelX(int32_t reelSetIndex, int32_t reelIndex) override;
    // The symbol object of a cell of the active set, rows -1 to height + padding - 1; none
    // elsewhere.
    std::shared_ptr<BaseSymbol> getVisibleSymbolDisplayObject(int32_t reel, int32_t row) override;
    // The machine symbol that cell shows, or none.
    std::shared_ptr<Symbol> getVisibleSymbol(int32_t reel, int32_t row);
    // Follows the reel's match and its substitutions, then the pools.
    std::shared_ptr<BaseSymbol> getSymbolDisplayObject(const std::string& name, int32_t reel) override;
    void refreshReels() override;
    void destroy() override;

    // --- Anticipation (run by stop) ---
    // Marks the reels that are to anticipate for the scatter, bonus and extra name lists and
    // registers the landing and reset listeners when any reel was marked. Outcomes are unused.
    void checkForAnticipation(const Window& window, const Outcomes& outcomes);
    // Lists where the window's scatter and bonus symbols lie, for "SlotsFakeAnticipation".
    void checkForFakeAnticipation(const Window& window, const Outcomes& outcomes);
    // Marks the reels for one list of names by the spec's anticipation type; the marks made.
    uint32_t setupAnticipationData(const std::vector<std::string>& symbolNames, const Window& window);
    // Appends the cell unless the list holds one of the same row and reel; true when added.
    static bool addAnticipationSymbol(const std::string& symbolName, int32_t row, int32_t col, AnticipationList& list);
    // At each landing: ends the suspense of the reel that landed, starts the next one's.
    void anticipationNextStep(int32_t reel);
    // At the end of the landing: stops the symbol animations, clears every reel's flags, tells
    // the screen and removes both listeners.
    void resetAnticipation();
    // From the fake list under that key ("freeSpin" or "bonus"), the row of its first entry on
    // the reel; NO_ANTICIPATION_ROW when it has none there; 0 without a list or with an empty
    // one.
    int32_t getAnticipationSymbolRow(const std::string& bonusName, int32_t reel) const;
    const AnticipationList& anticipationData() const { return anticipationData_; }
    const FakeAnticipationData& fakeAnticipationData() const { return fakeAnticipationData_; }
    // Whether the landing and reset listeners are registered.
    bool anticipationListening() const;

    // --- Nudges ---
    // One signed step count per reel (0 leaves it alone; entries beyond the reels are ignored);
    // "SlotsNudgesComplete" follows on the frame after the last nudged reel has landed.
    void nudgeReels(const std::vector<int32_t>& nudges) override;

    // --- Symbol operations on the landed window (active reel set) ---
    // Puts the object in the cell (reel, row), in place of what showed there, fading it in
    // over fadeSeconds when above 0; its name stays in the render strip until the next restore.
    void insertSymbolAtPosition(const std::shared_ptr<BaseSymbol>& symbol, int32_t reelIndex, int32_t row,
                                double fadeSeconds) override;
    // Fades out the window cells' objects over `seconds`; the cells stay empty until the next
    // lay-out or insert, and each faded object goes back to the pool at its fade's end.
    void hideSymbolsOnReel(int32_t reelIndex, double seconds) override;
    // Every window cell whose render-strip entry is oldSymbol gets a newSymbol object (reel -1:
    // every reel), without fade.
    void replaceVisibleSymbol(const std::shared_ptr<Symbol>& oldSymbol, const std::shared_ptr<Symbol>& newSymbol,
                              int32_t reelIndex = -1) override;
    // Plays the animation once on window cells whose render-strip entry is one of the names
    // (reel -1: every reel); not recorded for stopAllAnimationSymbols.
    void animateVisibleSymbolsByName(const std::vector<std::string>& names, const std::string& animation,
                                     int32_t reelIndex = -1, std::optional<std::string> skin = std::nullopt) override;
    // Plays the animation on window cells (one row, or all for -1) whose object's name is one of
    // the names, with the sound per animated symbol when one is given.
    void animateVisibleSymbolsByNameAndRow(const std::vector<std::string>& names, const std::string& animation,
                                           int32_t row, const std::string& sound = {}) override;
    // Swaps the visible object of the same reel and strip index for `symbol`, in its place;
    // an override other than KEEP_REEL_INDEX becomes the old object's reel (choosing its pool).
    void replaceVisibleSymbolDisplayObject(const std::shared_ptr<BaseSymbol>& symbol,
                                           std::optional<int32_t> reelIndexOverride = std::nullopt) override;
    // Gives every kept cell a freshly fetched object, then sorts.
    void forceRefreshReels();
    // The target reel takes the source reel's position, without lay-out.
    void matchReelOffsets(int32_t reelSetIndex, int32_t source, int32_t target);
    // Does nothing.
    void giveWild();

    // The render record of a reel of a set; none outside them.
    ReelRenderData* reelData(int32_t reelSetIndex, int32_t reel);
    // The mask made for columns of uneven height (of the set's clip container); none otherwise.
    std::shared_ptr<Shape> windowMask(int32_t reelSetIndex) const;

protected:
    void onSpecSet() override;
    void onReelSet() override;
    // With clearing, every shown object is disposed and the window rebuilt from the new symbol
    // set; without, new objects come as cells are fetched anew.
    void onSymbolSet(bool clearCurrentSymbols) override;

    // Places a cell's symbol object at the centre of its row.
    virtual void setSymbolPosition(BaseSymbol& symbol, int32_t reelSetIndex, int32_t reel, int32_t row, double fraction);
    // Lays out the reel's rows at its position; true when a symbol object changed.
    bool updateReel(int32_t reelSetIndex, int32_t reel);

    void beginSpin(int32_t reel);
    // Schedules the reel's stop request after the delay between reel stops.
    void stopNext(int32_t reel);
    void stopReelExplicit(int32_t reel);
    // The step m = -speed x t, clamped to one frame's most.
    static double getMovement(double speed, double seconds);

private:
    using Records = std::vector<std::unique_ptr<ReelRenderData>>;
    using ObjectMap = std::map<int32_t, std::shared_ptr<BaseSymbol>>;

    ReelRenderData* active(int32_t reel);
    const std::vector<std::string>& machineStrip(int32_t reelSetIndex, int32_t reel) const;
    int32_t wrap(int64_t index, int32_t length) const;
    int32_t whole(double offset) const;
    void makeReel(ReelRenderData& data, int32_t reelSetIndex, int32_t reel);
    void restore(ReelRenderData& data, int32_t reelSetIndex, int32_t reel);
    void setReelOffsets(int32_t reelSetIndex);
    void makeWindowMask();
    void layOutActiveSet();
    // Per-frame steps of the reel states.
    void stepReel(int32_t reel, double seconds);
    void accelerate(ReelRenderData& data, double seconds) const;
    void windBack(ReelRenderData& data, double seconds) const;
    void decelerate(ReelRenderData& data, double seconds) const;
    // Moves the reel and lays it out; true when its whole position changed.
    bool moveReel(int32_t reel, double seconds);
    // Chooses the landing index (false when the reel keeps its own).
    void stopReel(int32_t reel);
    void landReel(int32_t reel);
    void passStopOn(int32_t reel);
    void reportWindowDifference(int32_t reel);
    std::string substituted(int32_t reel, const std::string& name) const;
    void halt();
    void schedule(std::function<void()> call, double delay);
    void release(ReelRenderData& data, ObjectMap::iterator it);
    void store(ReelRenderData& data, int32_t index, std::shared_ptr<BaseSymbol> symbol);
    double nowMs() const;

    std::vector<Records> reels_;
    // Per reel of the active set, the symbol objects on screen by row + 1.
    std::vector<std::vector<std::shared_ptr<BaseSymbol>>> visibleSymbols_;
    std::vector<int32_t> reelsDirection_;
    // Per reel of the active set: waiting for its landing in this spin, and started in it.
    std::vector<bool> awaitingLanding_;
    std::vector<bool> started_;
    std::vector<std::shared_ptr<Shape>> masks_;
    std::vector<std::shared_ptr<DelayedCall>> pending_;
    // Map nodes kept for reuse, so that symbols entering and leaving during motion allocate
    // nothing.
    std::vector<ObjectMap::node_type> spareNodes_;
    bool sortAfterFrame_ = false;
    Connection directionReset_;

    // Anticipation and nudges.
    void registerAnticipationListeners();
    void removeAnticipationListeners();
    // The reels in stop sequence: the stop order of the current reel-set name, else 0 to n - 1.
    std::vector<int32_t> stopSequence() const;
    void dispatchAnticipation(bool show, int32_t reel, bool won, bool reset);
    void stepNudge(int32_t reel, double seconds);
    void symbolFadeComplete(const std::shared_ptr<BaseSymbol>& symbol);
    // Calls visit(reel, row, strip index) for the window rows of the reel (every reel for -1).
    void forEachWindowEntry(int32_t reelIndex, const std::function<void(int32_t, int32_t, int32_t)>& visit);
    AnticipationList anticipationData_;
    FakeAnticipationData fakeAnticipationData_;
    Connection anticipationStep_;
    Connection anticipationReset_;
    // Set when a nudge is under way, until "SlotsNudgesComplete" is sent.
    bool nudging_ = false;
};

}  // namespace lumi
