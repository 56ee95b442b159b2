/*
 * Fills a screen's sound manager from a sound document whose texts may hold {name} tokens. The
 * document is copied with the tokens replaced, read by the shared mapper and merged into the lists
 * of the base manager; from those lists addSoundsToResourceBundle declares the sound items of a
 * bundle.
 */
#include "resources/sounds/MiniSoundManager.h"

#include "core/record/Coercion.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/ISoundItemSource.h"

namespace lumi {
namespace {

bool isTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A copy of the document with its texts substituted. Member names are ids or field names and
// stay; a list of texts is a choice the reader draws from, and the drawn text is kept as
// written.
Value substituteTree(const Value& value, const Value& context) {
    if (value.isString()) return Value(MiniSoundManager::substitute(*value.asString(), context));
    if (const Ref<Object> object = value.asObject()) {
        auto copy = Object::make(object->className);
        for (const auto& [key, member] : object->members()) copy->append(key, substituteTree(member, context));
        return Value(copy);
    }
    if (const Ref<Array> array = value.asArray()) {
        auto copy = Array::make();
        for (std::size_t i = 0; i < array->size(); ++i) {
            const Value& element = array->at(i);
            // Only a text directly in the list is kept: in ["{a}", {"url": "{a}"}] the first stays
            // and the url inside the object is replaced.
            copy->push(element.isString() ? element : substituteTree(element, context));
        }
        return Value(copy);
    }
    return value;
}

}  // namespace

std::string MiniSoundManager::substitute(std::string_view text, const Value& context) {
    const Ref<Object> names = context.asObject();
    if (!names || text.find('{') == std::string_view::npos) return std::string(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '{') {
            out.push_back(text[i++]);
            continue;
        }
        // With lang set to en, "{lang}/a{b.mp3" becomes "en/a{b.mp3": the second brace meets a dot
        // before a closing brace, so it is copied alone as plain text.
        std::size_t end = i + 1;
        while (end < text.size() && isTokenCharacter(text[end])) ++end;
        if (end == i + 1 || end >= text.size() || text[end] != '}') {
            out.push_back(text[i++]);
            continue;
        }
        const Value* found = names->find(text.substr(i + 1, end - i - 1));
        if (found && !found->isNullish()) {
            out += Coercion::toText(*found);
        } else {
            out.append(text.substr(i, end + 1 - i));
        }
        // The scan goes on behind the token, so braces inside a replaced value are not read again.
        i = end + 1;
    }
    return out;
}

void MiniSoundManager::loadSoundListFromData(const Value& data, const Value& context) {
    // Set before the null check: a missing document still changes the context.
    setContext(context);
    if (data.isNullish()) return;
    mergeDocument(sounds::SoundDocument::readDocument(substituteTree(data, context), sounds::SoundDocument::sharedMapper()));
}

void MiniSoundManager::addSoundsToResourceBundle(sounds::ISoundItemSource& bundle) const {
    // Null entries are skipped, and an entry without a url is declared with an empty one.
    for (const auto* entries : {&soundList(), &musicList()})
        for (const auto& [id, entry] : *entries)
            if (entry) bundle.addSoundItem(id, entry->url.value_or(""), sounds::ISoundItemSource::PRIORITY_LOW);
}

}  // namespace lumi
