#include "screen/view/LoadingView.h"

#include "core/view/ViewLayerManager.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Label.h"

namespace lumi {
namespace {

LoadingView*& current() {
    static LoadingView* screen = nullptr;
    return screen;
}

}  // namespace

LoadingView::LoadingView() {
    if (current()) throw Error("Creating multiple LoadingView. This is a singleton.");
    current() = this;
    setName(NAME);
    setLayoutName(LAYOUT);
}

LoadingView::~LoadingView() {
    if (current() == this) current() = nullptr;
}

std::shared_ptr<LoadingView> LoadingView::instance() {
    LoadingView* screen = current();
    return screen ? std::static_pointer_cast<LoadingView>(screen->sharedFromThis()) : nullptr;
}

void LoadingView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(layers_);
}

void LoadingView::showNetworkIssues() {
    if (networkIssues_) networkIssues_->setVisible(true);
}

void LoadingView::layoutComplete() {
    const auto group = controlGroups().find("Chip");
    chips_.setChips(group == controlGroups().end() ? std::vector<std::shared_ptr<DisplayObject>>{} : group->second);
    resetProgress();
    loadingLabel_ = std::dynamic_pointer_cast<ui::Label>(getControl("LoadingLabel"));
    networkIssues_ = getControl("NetworkIssues");
    if (networkIssues_) networkIssues_->setVisible(false);
    versionNumber_ = std::dynamic_pointer_cast<ui::Label>(getControl("VersionNumber"));
}

void LoadingView::onDispose() {
    if (current() == this) current() = nullptr;
}

}  // namespace lumi
