/*
 * Maps a machine's static data onto SlotMachineSpec through one record description and holds the
 * logic behind the values that are more than stored fields. The theme and the paylines are worked
 * on when set, the screen classes when read, so a class name picks up the theme that holds at that
 * moment. Reels take two steps: the provider in reels is mapped, then makeReels turns it into
 * reelData, which numReels prefers from then on. Symbol lookup by name uses a map built once,
 * while lookups by id or index walk the live list.
 */
#include "slots/dataModel/spec/SlotMachineSpec.h"

#include <algorithm>
#include <cctype>

#include "core/record/RecordClass.h"
#include "core/util/VersionUtil.h"
#include "platform/error/Error.h"

namespace lumi {
namespace {

using S = SlotMachineSpec;

// The cast to unsigned char is needed because std::isalnum is undefined for negative values, which
// a plain char holding a non-ASCII byte can have.
bool isPlaceholderCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Whether a and b hold the same rows over the length of a.
bool samePayline(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    // Must come before std::equal, which reads as many elements from b as a has and would run past
    // the end of a shorter b. The test is one-sided: {1,1} matches {1,1,0}, but not the other way
    // round.
    if (a.size() > b.size()) return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

std::string joinRows(const std::vector<int32_t>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(rows[i]);
    }
    return text;
}

}  // namespace

const ClassInfo& SlotMachineSpec::classInfo() {
    // Built on the first call and shared afterwards. Theme, mainClass, bonusGameClass and paylines
    // go through accessors because their getters or setters do work that a plain member pointer
    // would skip. typeProvider and transient belong to the field named just before them, so insert
    // new fields before or after such a pair, not between.
    static const ClassInfo info =
        RecordClass<S>("dataModel.spec.SlotMachineSpec")
            .extends<BaseSpec>()
            .accessor("theme", &S::theme, &S::setTheme)
            .field("themeName", &S::themeName)
            .field("keywords", &S::keywords)
            .field("description", &S::description)
            .field("mysteryEventName", &S::mysteryEventName)
            .field("slotMachineStateClass", &S::slotMachineStateClass)
            .field("bigWinThresholdHugeX", &S::bigWinThresholdHugeX)
            .field("bigWinThresholdSuperX", &S::bigWinThresholdSuperX)
            .field("bigWinThreshold", &S::bigWinThreshold)
            .field("highLimit", &S::highLimit)
            .field("name", &S::name)
            .field("scatterSymbolReels", &S::scatterSymbolReels)
            .field("bonusSymbolReels", &S::bonusSymbolReels)
            .field("anticipationType", &S::anticipationType)
            .field("symbols", &S::symbols)
            .field("reels", &S::reels)
            .typeProvider(&ReelSetProvider::kindOfField)
            .field("reelData", &S::reelData)
            .transient()
            .field("windowHeight", &S::windowHeight)
            .field("currency", &S::currency)
            .field("winCelebrationDelay", &S::winCelebrationDelay)
            .field("betMultiplier", &S::betMultiplier)
            .field("highlightColor", &S::highlightColor)
            .field("highlightColors", &S::highlightColors)
            .field("drawBoxes", &S::drawBoxes)
            .field("drawPayLineOverlayMultiplierSymbols", &S::drawPayLineOverlayMultiplierSymbols)
            .field("animateMysterySymbols", &S::animateMysterySymbols)
            .field("hasMysteryJackpot", &S::hasMysteryJackpot)
            .field("hasProgressives", &S::hasProgressives)
            .field("progressiveTiers", &S::progressiveTiers)
            .field("hasProgressiveCelebration", &S::hasProgressiveCelebration)
            .field("progressives", &S::progressives)
            .field("minProgressiveBet", &S::minProgressiveBet)
            .field("playSpinSoundInFreeSpins", &S::playSpinSoundInFreeSpins)
            .field("showSlotViewDuringBonus", &S::showSlotViewDuringBonus)
            .field("hasCustomPickControls", &S::hasCustomPickControls)
            .field("usePayoutFrame", &S::usePayoutFrame)
            .accessor("mainClass", &S::mainClass, &S::setMainClass)
            .accessor("bonusGameClass", &S::bonusGameClass, &S::setBonusGameClass)
            .field("tournament", &S::tournament)
            .field("tournamentBuyIn", &S::tournamentBuyIn)
            .field("tournamentStartingCredits", &S::tournamentStartingCredits)
            .field("tournamentNumberOfSpins", &S::tournamentNumberOfSpins)
            .field("tournamentDuration", &S::tournamentDuration)
            .field("tournamentCloseSeconds", &S::tournamentCloseSeconds)
            .field("tournamentMinEntrants", &S::tournamentMinEntrants)
            .field("tournamentPrizePool", &S::tournamentPrizePool)
            .accessor("paylines", &S::paylines, &S::setPaylines)
            .field("maxPlayers", &S::maxPlayers)
            .field("minLevel", &S::minLevel)
            .field("hideFreeSpinIntro", &S::hideFreeSpinIntro)
            .field("useBaseReelsInFreeSpin", &S::useBaseReelsInFreeSpin)
            .field("reverseReelsInFreeSpin", &S::reverseReelsInFreeSpin)
            .field("freeSpinsAreRespins", &S::freeSpinsAreRespins)
            .field("pickBonusIsWheel", &S::pickBonusIsWheel)
            .field("useFreeSpinSpinSounds", &S::useFreeSpinSpinSounds)
            .field("hideFreeSpinPopup", &S::hideFreeSpinPopup)
            .field("freeSpinEntryDelay", &S::freeSpinEntryDelay)
            .field("freeSpinStartDelay", &S::freeSpinStartDelay)
            .field("freeSpinExitDelay", &S::freeSpinExitDelay)
            .field("freeSpinBangup", &S::freeSpinBangup)
            .field("showTotalWinAmtInFreeSpin", &S::showTotalWinAmtInFreeSpin)
            .field("showFreeSpinAwardsBeforeTouch", &S::showFreeSpinAwardsBeforeTouch)
            .field("hideSkipButtonInFreeSpin", &S::hideSkipButtonInFreeSpin)
            .field("useSimpleLevelUp", &S::useSimpleLevelUp)
            .field("includeSideBar", &S::includeSideBar)
            .field("spinResponseVariables", &S::spinResponseVariables)
            .field("scatterAnticipationSymbolNames", &S::scatterAnticipationSymbolNames)
            .field("bonusAnticipationSymbolNames", &S::bonusAnticipationSymbolNames)
            .field("extraAnticipationSymbolNames", &S::extraAnticipationSymbolNames)
            .build();
    return info;
}

void SlotMachineSpec::setTheme(std::string_view theme) {
    // Only the space character is dropped; tabs and other blanks stay. "Lucky Wolf" is stored as
    // "LuckyWolf", and an empty themeName becomes "Lucky Wolf".
    std::string compact;
    for (char c : theme)
        if (c != ' ') compact.push_back(c);
    // A themeName that is already set wins, whether it was given directly or came from an earlier
    // theme. Setting "A B" and then "C" therefore leaves themeName at "A B" with theme "C".
    if (themeName.empty()) themeName = std::string(theme);
    theme_ = std::move(compact);
}

// Replaces each run of placeholder characters enclosed in braces by the theme. The word inside is
// not looked at, so "{theme}" and "{x}" give the same result: with theme "LuckyWolf",
// "view.{theme}.Main" becomes "view.LuckyWolf.Main". The inserted theme is not scanned again.
std::string SlotMachineSpec::fillPlaceholders(const std::string& name) const {
    if (name.find('{') == std::string::npos) return name;
    std::string filled;
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == '{') {
            std::size_t end = i + 1;
            while (end < name.size() && isPlaceholderCharacter(name[end])) ++end;
            // Needs at least one character between the braces and a closing brace right after the
            // run, so "{}", "{a b}" and an unclosed "{theme" stay as they are.
            if (end > i + 1 && end < name.size() && name[end] == '}') {
                filled += theme_;
                i = end + 1;
                continue;
            }
        }
        // A brace that opens no placeholder is copied like other text and the scan resumes just
        // behind it, so "{{theme}" still has its inner placeholder filled.
        filled.push_back(name[i++]);
    }
    return filled;
}

std::optional<std::string> SlotMachineSpec::mainClass() const {
    // Filled on each read instead of in the setter, so the class name and the theme may be set in
    // either order. The stored text keeps its placeholders.
    return mainClass_ ? std::optional(fillPlaceholders(*mainClass_)) : std::nullopt;
}

std::optional<std::string> SlotMachineSpec::bonusGameClass() const {
    return bonusGameClass_ ? std::optional(fillPlaceholders(*bonusGameClass_)) : std::nullopt;
}

void SlotMachineSpec::setPaylines(std::vector<std::vector<int32_t>> paylines) {
    // Visits each pair in both orders because samePayline compares only over the length of its
    // first argument. {1,1,1} is thus refused beside {1,1,1,0}, whichever comes first, and an
    // empty payline is refused beside any other. The member is assigned only after the whole list
    // has passed.
    for (std::size_t a = 0; a < paylines.size(); ++a)
        for (std::size_t b = 0; b < paylines.size(); ++b)
            if (a != b && samePayline(paylines[a], paylines[b]))
                throw Error("Duplicate payline: " + joinRows(paylines[a]));
    paylines_ = std::move(paylines);
}

int32_t SlotMachineSpec::numReels() const {
    // Once reelData has a set, its first one decides alone: if that set is empty the answer is 0
    // and the provider is not asked.
    if (!reelData.empty()) return static_cast<int32_t>(reelData.front().size());
    return reels ? reels->numReels() : 0;
}

// Putting another provider into reels does not touch reelData; call this again afterwards, or
// numReels keeps counting the old sets.
void SlotMachineSpec::makeReels() { reelData = reels ? reels->getReels() : std::vector<ReelSet>(); }

std::shared_ptr<Symbol> SlotMachineSpec::getSymbolByName(std::string_view name) const {
    // The map is filled once and not refreshed, so symbols must be complete before the first call:
    // a symbol added or renamed later is not found under its new name here, though getSymbolIndex
    // finds it.
    if (!symbolsByName_) {
        symbolsByName_.emplace();
        // Assignment lets the later of two equal names win, unlike getSymbolIndex. With "WILD" at
        // indexes 2 and 5, this lookup returns the symbol at 5 and getSymbolIndex returns 2.
        for (const auto& symbol : symbols)
            if (symbol) (*symbolsByName_)[symbol->name] = symbol;
    }
    if (name.empty()) return nullptr;
    // The map's std::less<> comparator allows a search by string_view without building a
    // std::string.
    const auto found = symbolsByName_->find(name);
    return found == symbolsByName_->end() ? nullptr : found->second;
}

std::shared_ptr<Symbol> SlotMachineSpec::getSymbol(int32_t id) const {
    for (const auto& symbol : symbols)
        if (symbol && symbol->id == id) return symbol;
    return nullptr;
}

int32_t SlotMachineSpec::getSymbolIndex(std::string_view name) const {
    // Null entries are skipped but still counted, so the result can be used directly as a position
    // in symbols.
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (symbols[i] && symbols[i]->name == name) return static_cast<int32_t>(i);
    return -1;
}

bool SlotMachineSpec::lobbyVisible(std::string_view appVersion) const {
    const auto& minimum = minimumClientVersion();
    // A missing minimum or an unknown application version does not hide the machine; only a real
    // comparison can.
    if (!minimum || minimum->empty() || appVersion.empty()) return true;
    return VersionUtil::compare(appVersion, *minimum) >= 0;
}

std::string SlotMachineSpec::getThemeName() const { return themeName.empty() ? theme_ : themeName; }

std::string SlotMachineSpec::generateKey(std::string_view fieldName) const {
    // Id 12 and field "description" give "12_description". Translations are looked up by this
    // text, so changing the format loses the existing ones.
    return std::to_string(id()) + "_" + std::string(fieldName);
}

}  // namespace lumi
