#pragma once

#include <memory>

#include "screen/view/BaseLayoutView.h"
#include "screen/view/LoadingChips.h"

namespace lumi {

class ConsoleModel;
class DisplayObject;
class LayoutSubView;
class ReflectRegistry;
class ViewLayerManager;

namespace ui {
class Label;
}

// The loading screen, named "Loading", built from "Loading_layout" of its own bundle. It
// covers the game while the session starts or restarts and while one screen replaces
// another: a row of chips (the group "Chip") lit by the loading progress, the label
// "LoadingLabel" with its dots, the marker "NetworkIssues" for a request or download tried
// again, and the label "VersionNumber". Its mediator shows and hides it on request; the
// start-up puts it on "overlay" once per run, so it lives as long as the application.
//
// It also holds the busy spinner: a sub-view built from "Spinner_layout" of the same bundle,
// with the bundle's "Animation", put on "overlay" above the screen and hidden until raised.
// A bundle without that layout (or one that does not build) gives a screen without a spinner,
// with a console error: the loading screen itself matters more.
//
// At most one exists: constructing a second while one lives is refused with the error
// "Creating multiple LoadingView. This is a singleton.". Disposing it makes room for another.
class LoadingView : public BaseLayoutView {
public:
    static constexpr const char* NAME = "Loading";
    static constexpr const char* LAYOUT = "Loading_layout";
    static constexpr const char* SPINNER_LAYOUT = "Spinner_layout";
    static constexpr const char* LAYER = "overlay";

    LoadingView();
    ~LoadingView() override;

    // The screen that exists, or none.
    static std::shared_ptr<LoadingView> instance();

    void inject(Injector& in) override;

    // In [0, 1]; lights the chips it passes (see LoadingChips).
    double progress() const { return chips_.progress(); }
    void setProgress(double value) { chips_.setProgress(value); }
    // Progress 0 and every chip dark.
    void resetProgress() { chips_.reset(); }
    void showNetworkIssues();

    // Found when the layout completes; none before, or when the layout lacks them.
    const std::shared_ptr<ui::Label>& loadingLabel() const { return loadingLabel_; }
    const std::shared_ptr<DisplayObject>& networkIssues() const { return networkIssues_; }
    const std::shared_ptr<ui::Label>& versionNumber() const { return versionNumber_; }
    const std::vector<std::shared_ptr<DisplayObject>>& chips() const { return chips_.chips(); }
    const std::shared_ptr<LayoutSubView>& spinner() const { return spinner_; }

protected:
    void layoutComplete() override;
    void onDispose() override;

private:
    void buildSpinner();

    // The sub-view builds from it; kept for as long as the spinner lives.
    std::shared_ptr<ReflectRegistry> registry_;
    std::shared_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ConsoleModel> console_;
    LoadingChips chips_;
    std::shared_ptr<ui::Label> loadingLabel_;
    std::shared_ptr<DisplayObject> networkIssues_;
    std::shared_ptr<ui::Label> versionNumber_;
    std::shared_ptr<LayoutSubView> spinner_;
};

}  // namespace lumi
