#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/i18n/ITranslationBundleProvider.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "slots/dataModel/slots/ReelSetProvider.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SpinResponseVariable.h"
#include "slots/dataModel/spec/Symbol.h"

namespace lumi {

// One slot machine as the static data describes it: how to draw and present a machine whose
// results the server decides. Its symbols, strips (through a reel-set provider, built into
// reels by makeReels), window, paylines, screens, presentation switches, big-win levels,
// free-spin and bonus behaviour, tournament settings, progressive tiers and the server
// variables its screen mirrors. Read-only once mapped, but for the reels and the symbol cache.
// Its translatable texts live in the "Slots" bundle under keys made of the id and field name.
class SlotMachineSpec : public BaseSpec, public ITranslationBundleProvider {
    LUMI_RECORD(SlotMachineSpec)

    static constexpr std::string_view TRANSLATION_BUNDLE_NAME = "Slots";
    static constexpr std::string_view DEFAULT_MAIN_CLASS = "view.slots.SlotsTemplateView";

    // --- The theme ---
    // The theme's code name, stored without its spaces. Given while themeName is empty, the
    // text as given becomes the themeName too.
    const std::string& theme() const { return theme_; }
    void setTheme(std::string_view theme);
    std::string themeName;
    std::string keywords;
    std::string description;
    std::string mysteryEventName;
    // The full class name of the machine's persistent state record; empty: none is built.
    std::string slotMachineStateClass;

    // --- Big wins ---
    double bigWinThresholdHugeX = 0;
    double bigWinThresholdSuperX = 0;
    int32_t bigWinThreshold = 0;
    bool highLimit = false;
    std::string name;
    std::vector<int32_t> scatterSymbolReels;
    std::vector<int32_t> bonusSymbolReels;
    // "scatter" or "line".
    std::string anticipationType = "scatter";

    // --- Symbols and reels ---
    std::vector<std::shared_ptr<Symbol>> symbols;
    std::shared_ptr<ReelSetProvider> reels;
    // Filled by makeReels: set 0 the base game's, set 1 the free spins' when present.
    std::vector<ReelSet> reelData;
    int32_t windowHeight = 0;
    std::string currency = "CHIPS";
    double winCelebrationDelay = 0.5;
    double betMultiplier = 1;
    uint32_t highlightColor = 0xFFFFFF;
    std::vector<int32_t> highlightColors;
    bool drawBoxes = true;
    bool drawPayLineOverlayMultiplierSymbols = false;
    bool animateMysterySymbols = false;

    // --- Jackpots ---
    bool hasMysteryJackpot = false;
    bool hasProgressives = false;
    int32_t progressiveTiers = 0;
    bool hasProgressiveCelebration = false;
    // Index 0 is the top tier.
    std::vector<std::shared_ptr<ProgressiveTierSpec>> progressives;
    double minProgressiveBet = std::numeric_limits<double>::quiet_NaN();

    // --- Presentation ---
    bool playSpinSoundInFreeSpins = false;
    bool showSlotViewDuringBonus = false;
    bool hasCustomPickControls = false;
    bool usePayoutFrame = true;
    // The screen classes, their placeholders ("{theme}" and the like) filled with the theme;
    // none when none is stored.
    std::optional<std::string> mainClass() const;
    void setMainClass(std::optional<std::string> name) { mainClass_ = std::move(name); }
    std::optional<std::string> bonusGameClass() const;
    void setBonusGameClass(std::optional<std::string> name) { bonusGameClass_ = std::move(name); }

    // --- Tournaments ---
    bool tournament = false;
    double tournamentBuyIn = std::numeric_limits<double>::quiet_NaN();
    double tournamentStartingCredits = std::numeric_limits<double>::quiet_NaN();
    int32_t tournamentNumberOfSpins = 0;
    int32_t tournamentDuration = 0;
    int32_t tournamentCloseSeconds = 0;
    int32_t tournamentMinEntrants = 1;
    std::vector<double> tournamentPrizePool;

    // --- Paylines: one row index per reel from the left, no two equal ---
    const std::vector<std::vector<int32_t>>& paylines() const { return paylines_; }
    // Refuses a list holding two equal paylines with the Error "Duplicate payline: " and the
    // rows, keeping the paylines it had.
    void setPaylines(std::vector<std::vector<int32_t>> paylines);
    int32_t paylineCount() const { return static_cast<int32_t>(paylines_.size()); }
    int32_t maxPlayers = 1;
    int32_t minLevel = 0;

    // --- Free spins ---
    bool hideFreeSpinIntro = false;
    bool useBaseReelsInFreeSpin = false;
    bool reverseReelsInFreeSpin = false;
    bool freeSpinsAreRespins = false;
    bool pickBonusIsWheel = false;
    bool useFreeSpinSpinSounds = false;
    bool hideFreeSpinPopup = false;
    int32_t freeSpinEntryDelay = 0;
    int32_t freeSpinStartDelay = 0;
    int32_t freeSpinExitDelay = 0;
    std::string freeSpinBangup;
    bool showTotalWinAmtInFreeSpin = false;
    bool showFreeSpinAwardsBeforeTouch = false;
    bool hideSkipButtonInFreeSpin = false;
    bool useSimpleLevelUp = false;
    bool includeSideBar = true;
    std::vector<std::shared_ptr<SpinResponseVariable>> spinResponseVariables;
    std::vector<std::string> scatterAnticipationSymbolNames;
    std::vector<std::string> bonusAnticipationSymbolNames;
    std::vector<std::string> extraAnticipationSymbolNames;

    // --- Operations ---
    // The reels of reel set 0 once made, else the provider's; 0 with neither.
    int32_t numReels() const;
    // Replaces reelData with the provider's reel sets (none without a provider).
    void makeReels();
    // The symbol of that name; null for an empty name or one no symbol has. The names are
    // mapped on the first call, a later symbol of a name winning over an earlier one.
    std::shared_ptr<Symbol> getSymbolByName(std::string_view name) const;
    // The first symbol of that id, or null.
    std::shared_ptr<Symbol> getSymbol(int32_t id) const;
    // The index in symbols of the first symbol of that name, or -1.
    int32_t getSymbolIndex(std::string_view name) const;
    // False only when both versions are given and the application's is below the minimum.
    bool lobbyVisible(std::string_view appVersion) const;
    // themeName when given, else theme.
    std::string getThemeName() const;
    // Whether a main class is stored.
    bool isTemplateSlotsSpec() const { return mainClass_.has_value(); }

    std::string bundleName() const override { return std::string(TRANSLATION_BUNDLE_NAME); }
    // The id, "_" and the field name.
    std::string generateKey(std::string_view fieldName) const override;

private:
    std::string fillPlaceholders(const std::string& name) const;

    std::string theme_;
    std::optional<std::string> mainClass_{std::string(DEFAULT_MAIN_CLASS)};
    std::optional<std::string> bonusGameClass_;
    std::vector<std::vector<int32_t>> paylines_;
    mutable std::optional<std::map<std::string, std::shared_ptr<Symbol>, std::less<>>> symbolsByName_;
};

}  // namespace lumi
