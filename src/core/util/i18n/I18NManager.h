#pragma once

#include <string>
#include <string_view>

namespace lumi {

// The settings of translated texts: pseudo-localised display and the locale. Set once at
// start-up; the resource layer's translations read them.
class I18NManager {
public:
    static constexpr std::string_view DEFAULT_LOCALE = "en-us";

    static bool pseudoloc();
    static void setPseudoloc(bool on);
    static const std::string& locale();
    // Makes it the locale of translations; one whose language is "es" becomes "es_MX".
    static void setLocale(std::string_view locale);
    // Both back to their defaults, for tests.
    static void reset();
};

}  // namespace lumi
