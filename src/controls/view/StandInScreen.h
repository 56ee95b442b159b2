#pragma once

#include <memory>
#include <string>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class PopupSignal;

// The least screen that stands for a sub-screen of the HUD bar whose own library is not
// there: an empty "Default_layout" from a bundle of the screen's name. Given the name of a
// pop-up signal, it answers each of its dispatches by calling the pop-up's done function at
// once, so that the pop-up queue moves on. The owning library's screen replaces it by
// registering the same class name.
class StandInScreen : public BaseLayoutView {
public:
    explicit StandInScreen(std::string name, std::string popupSignal = {});

    void inject(Injector& in) override;

    const std::string& popupSignal() const { return popupSignal_; }
    // How many pop-ups it closed.
    int closed() const { return closed_; }

protected:
    void addedToStage() override;

private:
    std::string popupSignal_;
    std::shared_ptr<PopupSignal> signal_;
    int closed_ = 0;
};

}  // namespace lumi
