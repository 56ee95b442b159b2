#include "core/util/i18n/TranslationParser.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "core/record/Coercion.h"
#include "core/util/i18n/ChoiceTranslationSegment.h"
#include "core/util/i18n/LiteralTranslationSegment.h"
#include "core/util/i18n/SubstitutionSegment.h"

namespace lumi {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A placeholder's index: the text read as a decimal number, its fraction dropped; a text that
// is no decimal number gives 0.
int readIndex(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != npos && text.substr(first, 2).find_first_of("xX") != npos) return 0;  // no hexadecimal
    const double n = Coercion::textToNumber(text);
    if (std::isnan(n) || n < 0) return 0;
    if (n >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(n);
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    TranslationSegments run() {
        while (pos_ < text_.size()) {
            const std::size_t quote = text_.find('\'', pos_);
            const std::size_t brace = text_.find('{', pos_);
            if (quote != npos && (brace == npos || quote < brace)) {
                quoted(quote);
            } else if (!placeholder(brace)) {
                break;
            }
        }
        flush();
        return std::move(segments_);
    }

private:
    void quoted(std::size_t quote) {
        literal_.append(text_.substr(pos_, quote - pos_));
        if (quote + 1 < text_.size() && text_[quote + 1] == '\'') {
            literal_ += '\'';
            pos_ = quote + 2;
            return;
        }
        const std::size_t close = text_.find('\'', quote + 1);
        if (close == npos) {
            literal_.append(text_.substr(quote + 1));
            pos_ = text_.size();
        } else {
            literal_.append(text_.substr(quote + 1, close - quote - 1));
            pos_ = close + 1;
        }
    }

    // Reads from the first "{" that a digit follows; false when there is none, the rest of the
    // text being literal then.
    bool placeholder(std::size_t brace) {
        while (brace != npos && !(brace + 1 < text_.size() && isDigit(text_[brace + 1]))) {
            brace = text_.find('{', brace + 1);
        }
        if (brace == npos) {
            literal_.append(text_.substr(pos_));
            pos_ = text_.size();
            return false;
        }
        literal_.append(text_.substr(pos_, brace - pos_));
        flush();

        const std::size_t indexEnd = text_.find_first_of(",}", brace + 1);
        const int index = readIndex(slice(brace + 1, indexEnd));
        if (indexEnd == npos || text_[indexEnd] == '}') {
            add<SubstitutionSegment>(index, std::nullopt, std::nullopt);
            return advance(indexEnd);
        }
        const std::size_t typeEnd = text_.find_first_of(",}", indexEnd + 1);
        std::string type(slice(indexEnd + 1, typeEnd));
        if (typeEnd == npos || text_[typeEnd] == '}') {
            add<SubstitutionSegment>(index, std::move(type), std::nullopt);
            return advance(typeEnd);
        }
        if (type == "choice") {
            const std::size_t end = choiceEnd(typeEnd + 1);
            add<ChoiceTranslationSegment>(index, std::string(slice(typeEnd + 1, end)));
            return advance(end);
        }
        const std::size_t styleEnd = text_.find('}', typeEnd + 1);
        add<SubstitutionSegment>(index, std::move(type), std::string(slice(typeEnd + 1, styleEnd)));
        return advance(styleEnd);
    }

    // The "}" that closes a choice begun at `from`: braces nest, and "/" makes the character
    // after it not count.
    std::size_t choiceEnd(std::size_t from) const {
        int depth = 1;
        for (std::size_t i = from; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '/') {
                ++i;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                return i;
            }
        }
        return npos;
    }

    std::string_view slice(std::size_t from, std::size_t end) const {
        return text_.substr(from, end == npos ? npos : end - from);
    }

    // Goes on after the character that closed a placeholder, or stops at the end.
    bool advance(std::size_t closing) {
        pos_ = closing == npos ? text_.size() : closing + 1;
        return true;
    }

    template <typename Segment, typename... Args>
    void add(Args&&... args) {
        segments_.push_back(std::make_unique<const Segment>(std::forward<Args>(args)...));
    }

    void flush() {
        if (literal_.empty()) return;
        add<LiteralTranslationSegment>(std::move(literal_));
        literal_.clear();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string literal_;
    TranslationSegments segments_;
};

}  // namespace

TranslationSegments TranslationParser::parse(std::string_view text) { return Parser(text).run(); }

}  // namespace lumi
