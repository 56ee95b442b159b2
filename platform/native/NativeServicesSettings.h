#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// Which form of each native service the game runs with. The desktop forms are the default;
// store billing has two ("none": no store, "local": the demo store that sells against the
// local game server). The fakes are for tests, which script them.
struct NativeServicesSettings {
    enum class Form { Desktop, Local, Fake };

    Form billing = Form::Desktop;
    Form facebook = Form::Desktop;
    Form push = Form::Desktop;
    Form firebase = Form::Desktop;
    Form ads = Form::Desktop;
    Form attribution = Form::Desktop;
    Form extension = Form::Desktop;

    static NativeServicesSettings allFakes();

    // Applies one launch option's value, "SERVICE=FORM": billing=none|local, and
    // facebook, push, firebase, ads, attribution or extension =desktop. The error says what is
    // accepted.
    std::optional<std::string> apply(std::string_view option);
};

}  // namespace lumi
