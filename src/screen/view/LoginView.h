#pragma once

#include <memory>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;

namespace ui {
class Label;
}

// The login screen, named "Login", built from "Login_layout" of its own bundle: the fallback
// when every automatic login failed, where the player logs in through the social network or
// plays as a guest (its mediator does both). Being the first usable screen of such a run, it
// announces that the game is interactive ("GameInteractiveSignal") once its layout is
// complete, which removes the native splash.
class LoginView : public BaseLayoutView {
public:
    static constexpr const char* NAME = "Login";
    static constexpr const char* LAYOUT = "Login_layout";
    static constexpr const char* VERSION_LABEL = "VersionNumber";

    LoginView();

    void inject(Injector& in) override;

    // The label "VersionNumber", found when the layout completes; none before, or when the
    // layout lacks it.
    const std::shared_ptr<ui::Label>& versionNumber() const { return versionNumber_; }

protected:
    void layoutComplete() override;

private:
    std::shared_ptr<BaseSignal> gameInteractive_;
    std::shared_ptr<ui::Label> versionNumber_;
    bool announced_ = false;
};

}  // namespace lumi
