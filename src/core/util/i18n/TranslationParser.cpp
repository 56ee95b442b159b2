#include "core/util/i18n/TranslationParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/record/Coercion.h"
#include "core/util/i18n/ChoiceTranslationSegment.h"
#include "core/util/i18n/LiteralTranslationSegment.h"
#include "core/util/i18n/SubstitutionSegment.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNumberChar(char c) { return isDigit(c) || c == '.' || c == '-'; }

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

// The next place of one character at or after a position. The answer is kept: the parser asks
// from places that only move forward (a choice's branches are read before the message around
// it goes on after the choice), so each character of the text is looked at once, however
// deep the stretch it lies in nests.
class NextOf {
public:
    NextOf(std::string_view text, char c) : text_(text), c_(c) {}

    std::size_t from(std::size_t at) {
        if (at < from_ || at > found_) {
            from_ = at;
            found_ = text_.find(c_, at);
        }
        return found_;
    }

private:
    std::string_view text_;
    char c_;
    // Nothing of c_ lies in [from_, found_).
    std::size_t from_ = npos;
    std::size_t found_ = 0;
};

// Where each choice of the text closes. A choice's pattern starts after ",choice," and ends at
// the "}" where the braces counted from its start (a "/" making the next character not count)
// drop below the count they started from. One walk over the whole text answers every choice:
// a count started right after a "," agrees with the walk's from there on, as no "/" can hide
// the start.
class ChoiceEnds {
public:
    explicit ChoiceEnds(std::string_view text) {
        constexpr std::string_view mark = ",choice,";
        for (std::size_t at = text.find(mark); at != npos; at = text.find(mark, at + 1))
            starts_.push_back(at + mark.size());
        if (starts_.empty()) return;
        ends_.assign(starts_.size(), npos);
        // Starts still open, with the depth the walk stood at when it reached them; the depths
        // grow towards the top.
        std::vector<std::pair<long, std::size_t>> open;
        open.reserve(starts_.size());
        long depth = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            for (; next < starts_.size() && starts_[next] <= i; ++next) open.emplace_back(depth, next);
            const char c = text[i];
            if (c == '/') {
                ++i;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
                for (; !open.empty() && open.back().first > depth; open.pop_back()) ends_[open.back().second] = i;
            }
        }
    }

    // The closing "}" of the choice whose pattern starts at `start`, when it lies before
    // `limit`; npos when the choice runs to the limit unclosed.
    std::size_t end(std::size_t start, std::size_t limit) const {
        const auto it = std::lower_bound(starts_.begin(), starts_.end(), start);
        if (it == starts_.end() || *it != start) return npos;  // every pattern the parser meets starts after the mark
        const std::size_t close = ends_[static_cast<std::size_t>(it - starts_.begin())];
        return close < limit ? close : npos;
    }

private:
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> ends_;
};

// What every stretch of one message shares: the text, the searches over it and the one copy
// of it that its choices keep.
class Source {
public:
    Source(std::string_view text, std::shared_ptr<const std::string> owner)
        : text(text), quotes(text, '\''), braces(text, '{'), bars(text, '|'), ends(text), owner_(std::move(owner)) {}

    const std::shared_ptr<const std::string>& owner() {
        if (!owner_) owner_ = std::make_shared<const std::string>(text);
        return owner_;
    }

    // The stretch text[begin, end) within the copy that the choices keep.
    std::string_view kept(std::size_t begin, std::size_t end) {
        return std::string_view(*owner()).substr(begin, end - begin);
    }

    void reportTooDeep(std::size_t at) {
        if (reportedTooDeep_) return;
        reportedTooDeep_ = true;
        DebugTrace::write("Translation choices nest deeper than " + std::to_string(TranslationParser::kMaxChoiceNesting) +
                          " levels: from character " + std::to_string(at) + " the branch is shown as written");
    }

    const std::string_view text;
    NextOf quotes;
    NextOf braces;
    NextOf bars;
    const ChoiceEnds ends;

private:
    std::shared_ptr<const std::string> owner_;
    bool reportedTooDeep_ = false;
};

std::vector<ChoicePart> readChoice(Source& source, std::size_t begin, std::size_t end, int depth);

// One message: the whole text, or a branch of a choice, text[begin, end), inside `depth`
// choices.
class Message {
public:
    Message(Source& source, std::size_t begin, std::size_t end, int depth)
        : source_(source), text_(source.text), pos_(begin), end_(end), depth_(depth) {}

    TranslationSegments run() {
        while (pos_ < end_) {
            const std::size_t quote = within(source_.quotes.from(pos_));
            const std::size_t brace = within(source_.braces.from(pos_));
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
    std::size_t within(std::size_t at) const { return at < end_ ? at : npos; }

    void quoted(std::size_t quote) {
        literal_.append(slice(pos_, quote));
        if (quote + 1 < end_ && text_[quote + 1] == '\'') {
            literal_ += '\'';
            pos_ = quote + 2;
            return;
        }
        const std::size_t close = within(source_.quotes.from(quote + 1));
        literal_.append(slice(quote + 1, close));
        pos_ = close == npos ? end_ : close + 1;
    }

    // Reads from the first "{" that a digit follows; false when there is none, the rest of the
    // message being literal then.
    bool placeholder(std::size_t brace) {
        while (brace != npos && !(brace + 1 < end_ && isDigit(text_[brace + 1]))) {
            brace = within(source_.braces.from(brace + 1));
        }
        if (brace == npos) {
            literal_.append(slice(pos_, npos));
            pos_ = end_;
            return false;
        }
        literal_.append(slice(pos_, brace));
        flush();

        const std::size_t indexEnd = findEither(brace + 1);
        const int index = readIndex(slice(brace + 1, indexEnd));
        if (indexEnd == npos || text_[indexEnd] == '}') {
            add<SubstitutionSegment>(index, std::nullopt, std::nullopt);
            return advance(indexEnd);
        }
        const std::size_t typeEnd = findEither(indexEnd + 1);
        std::string type(slice(indexEnd + 1, typeEnd));
        if (typeEnd == npos || text_[typeEnd] == '}') {
            add<SubstitutionSegment>(index, std::move(type), std::nullopt);
            return advance(typeEnd);
        }
        if (type == "choice") {
            if (depth_ >= TranslationParser::kMaxChoiceNesting) {
                // Too deep to be meant: the rest of this branch stands as written.
                source_.reportTooDeep(brace);
                literal_.append(slice(brace, npos));
                pos_ = end_;
                return false;
            }
            const std::size_t begin = typeEnd + 1;
            const std::size_t end = source_.ends.end(begin, end_);
            const std::size_t patternEnd = end == npos ? end_ : end;
            std::vector<ChoicePart> parts = readChoice(source_, begin, patternEnd, depth_ + 1);
            add<ChoiceTranslationSegment>(index, source_.owner(), source_.kept(begin, patternEnd), std::move(parts));
            return advance(end);
        }
        const std::size_t styleEnd = find('}', typeEnd + 1);
        add<SubstitutionSegment>(index, std::move(type), std::string(slice(typeEnd + 1, styleEnd)));
        return advance(styleEnd);
    }

    // The first "," or "}" from `from` within the message.
    std::size_t findEither(std::size_t from) const {
        for (std::size_t i = from; i < end_; ++i)
            if (text_[i] == ',' || text_[i] == '}') return i;
        return npos;
    }

    // The first `c` from `from` within the message.
    std::size_t find(char c, std::size_t from) const { return text_.substr(0, end_).find(c, from); }

    // text[from, end), npos standing for the end of the message.
    std::string_view slice(std::size_t from, std::size_t end) const {
        return text_.substr(from, (end == npos ? end_ : end) - from);
    }

    // Goes on after the character that closed a placeholder, or stops at the end.
    bool advance(std::size_t closing) {
        pos_ = closing == npos ? end_ : closing + 1;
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

    Source& source_;
    const std::string_view text_;
    std::size_t pos_;
    const std::size_t end_;
    const int depth_;
    std::string literal_;
    TranslationSegments segments_;
};

// A branch "number sign text" in text[begin, end): the first run of digits, "." and "-" that
// "#" or "<" follows with at least one more character after it. None for a branch of another
// form.
std::optional<ChoicePart> readPart(Source& source, std::size_t begin, std::size_t end, int depth) {
    const std::string_view text = source.text;
    std::size_t i = begin;
    while (i < end) {
        if (!isNumberChar(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < end && isNumberChar(text[i])) ++i;
        if (i + 1 < end && (text[i] == '#' || text[i] == '<')) {
            ChoicePart out;
            // A run such as "1.2.3" or "-" reads as no number, and such a branch never applies.
            out.from = Coercion::textToNumber(text.substr(start, i - start));
            if (text[i] == '<') out.to = std::numeric_limits<double>::max();
            out.segments = Message(source, i + 1, end, depth).run();
            return out;
        }
    }
    return std::nullopt;
}

// The branches of the pattern text[begin, end), split at every "|", which `depth` choices
// (this one among them) enclose.
std::vector<ChoicePart> readChoice(Source& source, std::size_t begin, std::size_t end, int depth) {
    std::vector<ChoicePart> parts;
    for (std::size_t from = begin;;) {
        const std::size_t found = source.bars.from(from);
        const std::size_t bar = found < end ? found : npos;
        if (auto part = readPart(source, from, bar == npos ? end : bar, depth)) parts.push_back(std::move(*part));
        if (bar == npos) break;
        from = bar + 1;
    }
    return parts;
}

}  // namespace

TranslationSegments TranslationParser::parse(std::string_view text) {
    Source source(text, nullptr);
    return Message(source, 0, text.size(), 0).run();
}

std::vector<ChoicePart> TranslationParser::parseChoice(const std::shared_ptr<const std::string>& pattern) {
    Source source(*pattern, pattern);
    return readChoice(source, 0, pattern->size(), 1);
}

}  // namespace lumi
