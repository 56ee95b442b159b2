/*
 * Registers the rules of a blackjack table by name and keeps the two forms of its theme in step.
 * Most rules are plain public members, registered directly. The theme is different: its text goes
 * through setTheme, which fills both private strings, so theme() and themeName() come from the
 * same input.
 */
#include "tables/dataModel/spec/TableSpec.h"

#include <algorithm>

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TableSpec::classInfo() {
    using T = TableSpec;
    // The theme is registered with its getter and setter, not as a member, so that setting it by
    // name also derives the second form. themeName has a getter only, because setTheme is what
    // fills it.
    static const ClassInfo info = RecordClass<T>("dataModel.spec.TableSpec")
                                      .extends<BaseSpec>()
                                      .accessor("theme", &T::theme, &T::setTheme)
                                      .readOnly("themeName", &T::themeName)
                                      .field("themeId", &T::themeId)
                                      .field("minLevel", &T::minLevel)
                                      .field("speed", &T::speed)
                                      .field("numSeats", &T::numSeats)
                                      .field("highLimit", &T::highLimit)
                                      .field("tournament", &T::tournament)
                                      .field("currency", &T::currency)
                                      .field("minBet", &T::minBet)
                                      .field("maxBet", &T::maxBet)
                                      .field("numberOfDecks", &T::numberOfDecks)
                                      .field("reshufflePercent", &T::reshufflePercent)
                                      .field("dealerDeltHoleCard", &T::dealerDeltHoleCard)
                                      .field("dealerHitsSoft", &T::dealerHitsSoft)
                                      .field("dealerHitBelow", &T::dealerHitBelow)
                                      .field("maxHandValue", &T::maxHandValue)
                                      .field("doubleAfterSplit", &T::doubleAfterSplit)
                                      .field("playerDoubleDown", &T::playerDoubleDown)
                                      .field("maxSplits", &T::maxSplits)
                                      .field("allowSplitAces", &T::allowSplitAces)
                                      .field("allowHitSplitAces", &T::allowHitSplitAces)
                                      .field("blackjackPayout", &T::blackjackPayout)
                                      .field("splitBlackjackPayout", &T::splitBlackjackPayout)
                                      .field("surrender", &T::surrender)
                                      .field("betsByLevel", &T::betsByLevel)
                                      .build();
    return info;
}

// Give it the text with its blanks: "High Roller" leaves "High Roller" in themeName and
// "HighRoller" in theme. Passing theme() back in would leave "HighRoller" in both. An empty text
// empties both.
void TableSpec::setTheme(const std::string& theme) {
    themeName_ = theme;
    theme_ = theme;
    // std::remove only moves the kept characters forward and returns their new end; erase then
    // cuts the leftover tail, here from 11 characters to 10. Only the space character goes; tabs
    // and other white space stay.
    theme_.erase(std::remove(theme_.begin(), theme_.end(), ' '), theme_.end());
}

}  // namespace lumi
