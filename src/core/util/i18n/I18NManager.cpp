#include "core/util/i18n/I18NManager.h"

namespace lumi {
namespace {

struct State {
    bool pseudoloc = false;
    std::string locale{I18NManager::DEFAULT_LOCALE};
};

State& state() {
    static State s;
    return s;
}

std::string_view language(std::string_view locale) {
    const auto end = locale.find_first_of("_-");
    return end == std::string_view::npos ? locale : locale.substr(0, end);
}

}  // namespace

bool I18NManager::pseudoloc() { return state().pseudoloc; }
void I18NManager::setPseudoloc(bool on) { state().pseudoloc = on; }
const std::string& I18NManager::locale() { return state().locale; }

void I18NManager::setLocale(std::string_view locale) {
    state().locale = language(locale) == "es" ? std::string("es_MX") : std::string(locale);
}

void I18NManager::reset() { state() = State(); }

}  // namespace lumi
