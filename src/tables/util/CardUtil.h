#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// Card codes as texts: the rank, then the suit ("Th" is the ten of hearts; "Xx" a card dealt
// face down), and their forms for reading: the suit as its sign ("T♥"), and either form
// coloured by an HTML font element. "Two characters" are two code points: "T♥" is two
// characters and four bytes.
struct CardUtil {
    // Two characters: "X" then "x", or a rank "0" to "9", "T", "J", "Q", "K", "A" then a suit
    // "s", "c", "d", "h".
    static bool validateCard(std::string_view card);

    // Two characters whose second is a suit letter: the rank and the suit's sign; any other
    // text as it is.
    static std::string symbolCard(std::string_view card);
    static std::string symbolCardUnicode(std::string_view card);
    // Two characters whose second is a suit letter or sign: the whole text in a font element
    // of the suit's colour; any other text as it is.
    static std::string colorCard(std::string_view card);
    // The same, with only the suit (the second character) in the element, in the colours of a
    // printed card.
    static std::string colorButtonCard(std::string_view card);
    // The coloured forms of the sign form.
    static std::string coolCard(std::string_view card);
    static std::string coolButtonCard(std::string_view card);

    static std::vector<std::string> symbolCards(const std::vector<std::string>& cards);
    static std::vector<std::string> colorCards(const std::vector<std::string>& cards);
    static std::vector<std::string> coolCards(const std::vector<std::string>& cards);

    // One text per dealt card, its sign form, in brackets where the final card at that
    // position is the same code (the card was held). A dealt card without a final one at its
    // position is not held.
    static std::vector<std::string> videoPokerHeldCards(const std::vector<std::string>& dealtCards,
                                                        const std::vector<std::string>& finalCards);
};

}  // namespace lumi
