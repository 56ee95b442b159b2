/*
 * Keeps the one living loading screen reachable through a shared raw pointer, which the
 * constructor claims and disposal or destruction gives up. Injection has to come before the layout
 * completes, because the layer manager and console it fills in are used while the spinner is
 * built. Once the layout completes, the chips, labels and marker are looked up, and then the
 * spinner is made from the same bundle.
 */
#include "screen/view/LoadingView.h"

#include <exception>

#include "core/model/ConsoleModel.h"
#include "core/view/ViewLayerManager.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Label.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/ScreenServices.h"

namespace lumi {
namespace {

LoadingView*& current() {
    static LoadingView* screen = nullptr;
    return screen;
}

}  // namespace

LoadingView::LoadingView() : registry_(ScreenServices::registry()) {
    if (current()) throw Error("Creating multiple LoadingView. This is a singleton.");
    current() = this;
    setName(NAME);
    setLayoutName(LAYOUT);
}

LoadingView::~LoadingView() {
    // After disposal another screen may already hold the slot, so it is cleared only while it
    // still points here.
    if (current() == this) current() = nullptr;
}

std::shared_ptr<LoadingView> LoadingView::instance() {
    LoadingView* screen = current();
    return screen ? std::static_pointer_cast<LoadingView>(screen->sharedFromThis()) : nullptr;
}

void LoadingView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(layers_);
    in.fill(console_);
}

void LoadingView::showNetworkIssues() {
    if (networkIssues_) networkIssues_->setVisible(true);
}

void LoadingView::layoutComplete() {
    const auto group = controlGroups().find("Chip");
    chips_.setChips(group == controlGroups().end() ? std::vector<std::shared_ptr<DisplayObject>>{} : group->second);
    resetProgress();
    loadingLabel_ = std::dynamic_pointer_cast<ui::Label>(getControl("LoadingLabel"));
    buildSpinner();
    networkIssues_ = getControl("NetworkIssues");
    if (networkIssues_) networkIssues_->setVisible(false);
    versionNumber_ = std::dynamic_pointer_cast<ui::Label>(getControl("VersionNumber"));
}

void LoadingView::buildSpinner() {
    const std::shared_ptr<ResourceBundle> own = resourceBundle();
    const auto layout = own ? own->getJSON(SPINNER_LAYOUT) : nullptr;
    auto spinner = std::make_shared<LayoutSubView>(*registry_);
    try {
        // Thrown inside the try so that a missing layout and one that fails to build end in the
        // same log entry and clean-up.
        if (!layout) throw Error("Missing json \"" + std::string(SPINNER_LAYOUT) + "\".");
        spinner->setResourceBundle(own);
        if (const auto animation = own->getJSON(animationName())) spinner->loadAnimations(animation->data());
        spinner->load(layout->data());
    } catch (const std::exception& e) {
        if (ConsoleModel* console = console_ ? console_.get() : ConsoleModel::instance()) {
            console->logError("\"" + name() + "\" has no spinner: " + e.what());
        }
        spinner->dispose();
        return;
    }
    // Stored only after a successful load, so spinner() stays empty when the build fails.
    spinner_ = std::move(spinner);
    if (layers_) layers_->layerAddChild(LAYER, spinner_);
    spinner_->setVisible(false);
}

void LoadingView::onDispose() {
    if (current() == this) current() = nullptr;
    // Moved out first, so spinner_ is already empty while the sub-view is detached and disposed.
    if (auto spinner = std::move(spinner_)) {
        spinner->removeFromParent();
        spinner->dispose();
    }
}

}  // namespace lumi
