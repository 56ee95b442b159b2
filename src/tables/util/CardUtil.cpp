#include "tables/util/CardUtil.h"

#include <optional>

#include "core/util/Utf8.h"

namespace lumi {
namespace {

enum class Suit { Spades, Clubs, Diamonds, Hearts };

// The two code points of a text of exactly two characters; none otherwise (bytes that are not
// UTF-8 count one character each).
std::optional<std::u32string> twoCharacters(std::string_view card) {
    std::u32string points = utf8::decodeLenient(card);
    if (points.size() != 2) return std::nullopt;
    return points;
}

std::optional<Suit> suitOfLetter(char32_t c) {
    switch (c) {
        case U's': return Suit::Spades;
        case U'c': return Suit::Clubs;
        case U'd': return Suit::Diamonds;
        case U'h': return Suit::Hearts;
        default: return std::nullopt;
    }
}

std::optional<Suit> suitOfSign(char32_t c) {
    switch (c) {
        case U'\u2660': return Suit::Spades;
        case U'\u2663': return Suit::Clubs;
        case U'\u2666': return Suit::Diamonds;
        case U'\u2665': return Suit::Hearts;
        default: return std::nullopt;
    }
}

char32_t signOf(Suit suit) {
    switch (suit) {
        case Suit::Spades: return U'\u2660';
        case Suit::Clubs: return U'\u2663';
        case Suit::Diamonds: return U'\u2666';
        case Suit::Hearts: return U'\u2665';
    }
    return U'?';
}

// The colours of the whole-text form: a suit each, readable on a dark background.
const char* textColor(Suit suit) {
    switch (suit) {
        case Suit::Spades: return "#A9A9A9";
        case Suit::Clubs: return "#00ff00";
        case Suit::Diamonds: return "#00ffff";
        case Suit::Hearts: return "#ff0000";
    }
    return "";
}

// The colours of a printed card, for the suit sign alone.
const char* buttonColor(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts ? "#ff0000" : "#000000"; }

std::string font(const char* color, std::string_view text) {
    return "<font color=\"" + std::string(color) + "\">" + std::string(text) + "</font>";
}

std::string text(char32_t c) {
    std::string out;
    utf8::append(out, c);
    return out;
}

std::optional<Suit> suitOfCard(const std::u32string& points) {
    if (auto suit = suitOfLetter(points[1])) return suit;
    return suitOfSign(points[1]);
}

template <typename F>
std::vector<std::string> each(const std::vector<std::string>& cards, F f) {
    std::vector<std::string> out;
    out.reserve(cards.size());
    for (const auto& card : cards) out.push_back(f(card));
    return out;
}

}  // namespace

bool CardUtil::validateCard(std::string_view card) {
    const auto points = twoCharacters(card);
    if (!points) return false;
    const char32_t rank = (*points)[0], suit = (*points)[1];
    if (rank == U'X') return suit == U'x';
    const bool rankOk = (rank >= U'0' && rank <= U'9') || rank == U'T' || rank == U'J' || rank == U'Q' ||
                        rank == U'K' || rank == U'A';
    return rankOk && suitOfLetter(suit).has_value();
}

std::string CardUtil::symbolCard(std::string_view card) {
    const auto points = twoCharacters(card);
    if (!points) return std::string(card);
    const auto suit = suitOfLetter((*points)[1]);
    if (!suit) return std::string(card);
    return text((*points)[0]) + text(signOf(*suit));
}

std::string CardUtil::symbolCardUnicode(std::string_view card) { return symbolCard(card); }

std::string CardUtil::colorCard(std::string_view card) {
    const auto points = twoCharacters(card);
    if (!points) return std::string(card);
    const auto suit = suitOfCard(*points);
    return suit ? font(textColor(*suit), card) : std::string(card);
}

std::string CardUtil::colorButtonCard(std::string_view card) {
    const auto points = twoCharacters(card);
    if (!points) return std::string(card);
    const auto suit = suitOfCard(*points);
    return suit ? text((*points)[0]) + font(buttonColor(*suit), text((*points)[1])) : std::string(card);
}

std::string CardUtil::coolCard(std::string_view card) { return colorCard(symbolCard(card)); }
std::string CardUtil::coolButtonCard(std::string_view card) { return colorButtonCard(symbolCard(card)); }

std::vector<std::string> CardUtil::symbolCards(const std::vector<std::string>& cards) {
    return each(cards, [](const std::string& c) { return symbolCard(c); });
}
std::vector<std::string> CardUtil::colorCards(const std::vector<std::string>& cards) {
    return each(cards, [](const std::string& c) { return colorCard(c); });
}
std::vector<std::string> CardUtil::coolCards(const std::vector<std::string>& cards) {
    return each(cards, [](const std::string& c) { return coolCard(c); });
}

std::vector<std::string> CardUtil::videoPokerHeldCards(const std::vector<std::string>& dealtCards,
                                                       const std::vector<std::string>& finalCards) {
    std::vector<std::string> out;
    out.reserve(dealtCards.size());
    for (std::size_t i = 0; i < dealtCards.size(); ++i) {
        const std::string shown = symbolCard(dealtCards[i]);
        const bool held = i < finalCards.size() && finalCards[i] == dealtCards[i];
        out.push_back(held ? "[" + shown + "]" : shown);
    }
    return out;
}

}  // namespace lumi
