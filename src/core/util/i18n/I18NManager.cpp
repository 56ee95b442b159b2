/*
 * Keeps the locale, the pseudo-localisation switch and the bundle registry in one function-local
 * state that every method reads or changes. Both forms of setBundles go through bundleFor, which
 * finds or makes a bundle, and then add texts to it. Emptying the registry goes together with
 * Translation::clear, because translations keep their parsed text.
 */
#include "core/util/i18n/I18NManager.h"

#include "core/record/Coercion.h"
#include "core/util/LocUtil.h"
#include "core/util/i18n/SubstitutionSegment.h"
#include "core/util/i18n/Translation.h"
#include "core/util/i18n/TranslationBundle.h"
#include "platform/locale/IcuLocaleFormatter.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// The starting locale and parts are written out separately and have to agree, since only setLocale
// derives one from the other.
struct State {
    bool pseudoloc = false;
    bool ready = false;
    std::string locale{I18NManager::INITIAL_LOCALE};
    std::vector<std::string> parts{"en", "US"};
    // The transparent comparison lets getBundle search by string_view without building a string.
    std::map<std::string, std::shared_ptr<TranslationBundle>, std::less<>> registry;
    I18NManager::BundleFactory bundleClass;
};

State& state() {
    static State s;
    return s;
}

// A registered bundle is returned as it is. Otherwise the factory makes one, and a plain
// TranslationBundle stands in when there is no factory or it returns null, so callers never get
// null.
std::shared_ptr<TranslationBundle> bundleFor(const std::string& name) {
    State& s = state();
    if (auto found = s.registry.find(name); found != s.registry.end()) return found->second;
    std::shared_ptr<TranslationBundle> made =
        s.bundleClass ? s.bundleClass(name) : std::make_shared<TranslationBundle>(name);
    if (!made) made = std::make_shared<TranslationBundle>(name);
    s.registry.emplace(name, made);
    return made;
}

}  // namespace

std::shared_ptr<TranslationBundle> I18NManager::getBundle(std::string_view name) {
    const State& s = state();
    const auto found = s.registry.find(name);
    return found == s.registry.end() ? nullptr : found->second;
}

// Merges into the registry rather than replacing it. A null value adds nothing and writes no
// trace, yet still sets ready. Translations already parsed keep their segments, because the clear
// count is not raised here.
void I18NManager::setBundles(const Value& bundles) {
    if (const Object* all = bundles.borrowObject()) {
        for (const auto& [name, texts] : all->members()) {
            const Object* keys = texts.borrowObject();
            if (!keys) {
                DebugTrace::write("Warning: translation bundle '" + std::string(name.view()) + "' is no object of texts");
                continue;
            }
            auto bundle = bundleFor(std::string(name.view()));
            for (const auto& [key, text] : keys->members()) {
                if (!Coercion::isPrimitiveValue(text)) {
                    DebugTrace::write("Warning: txln '" + std::string(key.view()) + "' in bundle '" +
                                      std::string(name.view()) + "' is no text");
                    continue;
                }
                bundle->addObject(key.view(), Coercion::toText(text));
            }
        }
    } else if (!bundles.isNullish()) {
        DebugTrace::write("Warning: translation bundles are no object of bundles");
    }
    state().ready = true;
}

void I18NManager::setBundles(const BundleTexts& bundles) {
    for (const auto& [name, texts] : bundles) {
        auto bundle = bundleFor(name);
        for (const auto& [key, text] : texts) bundle->addObject(key, text);
    }
    state().ready = true;
}

// Affects only bundles made from now on; registered ones stay as they were made.
void I18NManager::setBundleClass(BundleFactory factory) { state().bundleClass = std::move(factory); }

bool I18NManager::isReady() { return state().ready; }

// Ready, locale and factory are kept. Without the second call, translations already parsed would
// go on showing texts of the dropped bundles.
void I18NManager::clearAll() {
    state().registry.clear();
    Translation::clear();
}

void I18NManager::setLocale(std::string_view locale) {
    State& s = state();
    s.locale = IcuLocaleFormatter::partsOf(locale).language == "es" ? std::string("es_MX") : std::string(locale);
    // Split from the stored locale, not the argument, so "es_ES" is kept as "es_MX" and its parts
    // name Mexico too.
    s.parts = IcuLocaleFormatter::partsOf(s.locale).list();
}

const std::string& I18NManager::getLocale() { return state().locale; }

const std::vector<std::string>& I18NManager::getLocaleParts() { return state().parts; }

bool I18NManager::usePseudoloc() { return state().pseudoloc; }

void I18NManager::setPseudoloc(bool on) { state().pseudoloc = on; }

void I18NManager::reset() {
    state() = State();
    Translation::clear();
    SubstitutionSegment::resetSharedFormatter();
    LocUtil::reset();
}

}  // namespace lumi
