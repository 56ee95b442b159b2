#pragma once

#include <optional>
#include <string>

#include "core/util/i18n/ITranslationSegment.h"

namespace lumi {

// A placeholder of a message: argument `index` written by its type and style.
// - "number": style "short" (at most 6 characters with K, M, B, T), "shortcurrency" (the same
//   with "$"), "mediumcurrency" (7 characters, up to 3 decimals, with "$"), "currency" (the
//   player's locale's own currency), "percent" (times 100, cut to a whole number, then "%"),
//   or a pattern whose count of digits after its "." sets the fraction digits of the shared
//   number formatter, which keeps them for later placeholders;
// - "date" and "time": the style "short" or "medium" gives the short form, any other the long
//   form;
// - any other type, or none: the argument as text.
// An index beyond the arguments gives an empty text.
class SubstitutionSegment : public ITranslationSegment {
public:
    SubstitutionSegment(int index, std::optional<std::string> type, std::optional<std::string> style)
        : index(index), type(std::move(type)), style(std::move(style)) {}

    std::string process(const std::vector<Value>& arguments) const override;

    // The shared number formatter is made again, for the locale then current, at its next use.
    static void resetSharedFormatter();

    const int index;
    const std::optional<std::string> type;
    const std::optional<std::string> style;
};

}  // namespace lumi
