#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class TranslationBundle;

// The player's locale, which every formatter of texts is made for, the registry of
// translation bundles and the pseudo-localisation switch. Class-wide: the locale is set once
// at start-up and the registry lives for the run.
class I18NManager {
public:
    using BundleFactory = std::function<std::shared_ptr<TranslationBundle>(const std::string& name)>;
    using BundleTexts = std::map<std::string, std::map<std::string, std::string>>;

    static constexpr std::string_view INITIAL_LOCALE = "en_US";

    // The registered bundle of that name; none when there is no such bundle.
    static std::shared_ptr<TranslationBundle> getBundle(std::string_view name);
    // An object of bundle names, each an object of keys to texts. A bundle not registered yet
    // is made through the bundle class; every key's text replaces the one it had, other keys
    // stay. Afterwards the registry counts as ready. Bundles and keys whose values are no
    // texts or objects are left out and traced.
    static void setBundles(const Value& bundles);
    static void setBundles(const BundleTexts& bundles);
    // Makes the bundles that setBundles registers; an empty factory makes TranslationBundle.
    static void setBundleClass(BundleFactory factory);
    static bool isReady();
    // Empties the registry and makes every translation look its text up again.
    static void clearAll();

    // Makes it the locale of translations and formatters; any Spanish becomes Mexican
    // Spanish, "es_MX".
    static void setLocale(std::string_view locale);
    static const std::string& getLocale();
    // The locale's language, then its region and its variant when it has them.
    static const std::vector<std::string>& getLocaleParts();

    static bool usePseudoloc();
    static void setPseudoloc(bool on);

    // Locale, switch, registry, bundle class and the shared formatters of the message format
    // and of LocUtil back to their state at start, for tests.
    static void reset();
};

}  // namespace lumi
