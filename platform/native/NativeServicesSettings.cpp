/*
 * Fills in which form each service takes, either all fakes at once or one launch option at a time;
 * an option that is refused leaves every field as it was.
 */
#include "platform/native/NativeServicesSettings.h"

namespace lumi {

NativeServicesSettings NativeServicesSettings::allFakes() {
    NativeServicesSettings s;
    s.billing = s.facebook = s.push = s.firebase = s.ads = s.attribution = s.extension = Form::Fake;
    return s;
}

std::optional<std::string> NativeServicesSettings::apply(std::string_view option) {
    // "ads=desktop" splits into "ads" and "desktop". Without an equals sign the whole text is the
    // service and the form is empty, which both branches below refuse.
    const std::size_t eq = option.find('=');
    const std::string_view service = option.substr(0, eq);
    const std::string_view form = eq == std::string_view::npos ? std::string_view() : option.substr(eq + 1);
    if (service == "billing") {
        if (form == "none") {
            // "none" is stored as Desktop, the form that has no store.
            billing = Form::Desktop;
        } else if (form == "local") {
            billing = Form::Local;
        } else {
            return "billing is \"none\" or \"local\"";
        }
        return std::nullopt;
    }
    Form* target = service == "facebook"      ? &facebook
                   : service == "push"        ? &push
                   : service == "firebase"    ? &firebase
                   : service == "ads"         ? &ads
                   : service == "attribution" ? &attribution
                   : service == "extension"   ? &extension
                                              : nullptr;
    if (!target) return "the native services are billing, facebook, push, firebase, ads, attribution and extension";
    if (form != "desktop") return std::string(service) + " is \"desktop\"";
    *target = Form::Desktop;
    return std::nullopt;
}

}  // namespace lumi
