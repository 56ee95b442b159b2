/*
 * Turns a source text into either a plain text or a bundle name and key, and shows it. setRaw does
 * the splitting; get has lookUp fetch and parse the message when needed, then joins the segments.
 * The parsed segments are a cache, valid while the global clear count equals the one noted at
 * lookup; the setters drop it.
 */
#include "core/util/i18n/Translation.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/PseudoLocalization.h"
#include "core/util/i18n/TranslationBundle.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {
namespace {

// Counts the calls of clear. A count rather than a time, so that a lookup in the same
// millisecond as a clear is still seen to come before it.
uint64_t& clearCount() {
    static uint64_t count = 0;
    return count;
}

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Returns from itself when no name character stands there, which is how setRaw notices an empty
// name, and the text's size when the name runs to the end.
std::size_t nameEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && isNameChar(text[from])) ++from;
    return from;
}

}  // namespace

const ClassInfo& Translation::classInfo() {
    static const ClassInfo info =
        RecordClass<Translation>("util.i18n.Translation").accessor("raw", &Translation::raw, &Translation::setRaw).build();
    return info;
}

// A null value leaves the empty plain text of the default members.
Translation::Translation(const Value& raw) {
    if (auto text = raw.asString()) {
        setRaw(*text);
    } else if (!raw.isNullish()) {
        setRaw(Coercion::toText(raw));
    }
}

void Translation::setRaw(std::string_view source) {
    raw_ = std::string(source);
    hasBundle_ = false;
    bundleName_.clear();
    key_ = raw_;
    // The first well-formed placeholder wins. In "{a b} {Shop.buy}" the first brace fails because
    // its name stops at a blank instead of a dot; the search resumes after that brace and finds
    // Shop and buy.
    for (std::size_t open = source.find('{'); open != std::string_view::npos; open = source.find('{', open + 1)) {
        const std::size_t dot = nameEnd(source, open + 1);
        if (dot == open + 1 || dot >= source.size() || source[dot] != '.') continue;
        const std::size_t close = nameEnd(source, dot + 1);
        if (close == dot + 1 || close >= source.size() || source[close] != '}') continue;
        hasBundle_ = true;
        bundleName_ = std::string(source.substr(open + 1, dot - open - 1));
        key_ = std::string(source.substr(dot + 1, close - dot - 1));
        break;
    }
    segments_.clear();
    parsed_ = false;
}

// Leaves hasBundle_ alone, so a plain text stays plain and get still returns its key.
void Translation::setBundleName(std::string_view name) {
    bundleName_ = std::string(name);
    segments_.clear();
    parsed_ = false;
}

void Translation::setRawKey(std::string_view key) {
    key_ = std::string(key);
    segments_.clear();
    parsed_ = false;
}

std::shared_ptr<TranslationBundle> Translation::bundle() const { return I18NManager::getBundle(bundleName_); }

std::optional<std::string> Translation::lookUp() const {
    // parsed_ is needed beside the count: both counts start at 0, so a text never looked up would
    // otherwise seem current.
    if (parsed_ && lookedUpAt_ == clearCount()) return std::nullopt;
    auto found = bundle();
    if (!found) {
        DebugTrace::write("Warning: No bundle named '" + bundleName_ + "' found for txln '" + key_ + "'");
        // A returned text means failure, and lookedUpAt_ is not updated, so the next use tries
        // again.
        return "NB:" + bundleName_ + "." + key_;
    }
    const std::optional<std::string> text = found->getString(key_);
    if (!text) {
        DebugTrace::write("Warning: No txln named '" + key_ + "' in bundle '" + bundleName_ + "'");
        return "NK:" + bundleName_ + "." + key_;
    }
    segments_ = TranslationParser::parse(*text);
    parsed_ = true;
    lookedUpAt_ = clearCount();
    return std::nullopt;
}

std::string Translation::get(const Arguments& arguments) const {
    if (!hasBundle_) return key_;
    if (arguments.size() > MAX_ARGUMENTS) return {};
    if (auto failed = lookUp()) return *failed;
    std::string out;
    for (const auto& segment : segments_) segment->appendTo(out, arguments);
    // Runs on the filled text, so arguments are changed too; plain texts and failed lookups have
    // returned before this.
    return I18NManager::usePseudoloc() ? PseudoLocalization::apply(out) : out;
}

std::string Translation::get(std::string_view bundle, std::string_view key, const Arguments& arguments) {
    // Builds a temporary each time, so nothing parsed here is kept for the next call.
    return Translation("{" + std::string(bundle) + "." + std::string(key) + "}").get(arguments);
}

std::optional<std::string> Translation::forceGet(std::string_view bundle, std::string_view key, const Arguments& arguments) {
    std::string text = get(bundle, key, arguments);
    // The marker is still intact with pseudo-localisation on, as failed lookups skip it. A missing
    // bundle still returns its "NB:" text.
    if (text.find("NK:") != std::string::npos) return std::nullopt;
    return text;
}

void Translation::clear() { ++clearCount(); }

// Built from the current name and key, so "Now {Shop.buy}!" is written as "{Shop.buy}" and changes
// by the setters are included.
Value Translation::jsonValue() const {
    if (!hasBundle_) return Value(key_);
    return Value("{" + bundleName_ + "." + key_ + "}");
}

}  // namespace lumi
