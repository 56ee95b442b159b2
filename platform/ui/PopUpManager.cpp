/*
 * Keeps one manager per stage and puts that stage's pop-ups, with their overlays, under a single
 * root sprite. forStage() finds or makes the manager, addPopUp() fills the root, and drop() is the
 * one way out, shared by removePopUp() and forget(). Entries hold the pop-up weakly and are
 * matched by raw address, which is compared but not dereferenced, so an entry does not keep its
 * pop-up alive.
 */
#include "platform/ui/PopUpManager.h"

#include <unordered_map>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/ui/Control.h"

namespace lumi::ui {
namespace {

struct StagePopUps {
    std::weak_ptr<Stage> stage;
    std::shared_ptr<PopUpManager> manager;
};

// Owns the managers but only watches the stages, so an entry can outlive its stage until
// forStage() next makes a manager and sweeps.
std::unordered_map<const Stage*, StagePopUps>& managers() {
    static std::unordered_map<const Stage*, StagePopUps> map;
    return map;
}

}  // namespace

// One factory for all stages, read each time a modal pop-up is added; setting it leaves overlays
// already shown as they are.
PopUpManager::OverlayFactory& PopUpManager::overlayFactory() {
    static OverlayFactory factory;
    return factory;
}

std::shared_ptr<PopUpManager> PopUpManager::forStage(Stage& stage) {
    auto& map = managers();
    auto it = map.find(&stage);
    // The address alone is not enough: a new stage may be allocated where a dead one stood, and
    // must not get the old manager.
    if (it != map.end() && !it->second.stage.expired()) return it->second.manager;
    std::erase_if(map, [](const auto& e) { return e.second.stage.expired(); });
    auto manager = std::make_shared<PopUpManager>(stage);
    map[&stage] = {std::static_pointer_cast<Stage>(stage.sharedFromThis()), manager};
    return manager;
}

void PopUpManager::forget(const DisplayObject* popUp) {
    for (auto& [stage, entry] : managers()) {
        if (!entry.manager) continue;
        auto& list = entry.manager->popUps_;
        // Runs backwards because drop() erases the entry, which shifts only the entries after it.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i].key == popUp) entry.manager->drop(i);
    }
}

PopUpManager::PopUpManager(Stage& stage)
    : stage_(std::static_pointer_cast<Stage>(stage.sharedFromThis())), root_(std::make_shared<Sprite>()) {
    root_->setName("popUpRoot");
}

void PopUpManager::addPopUp(const std::shared_ptr<DisplayObject>& popUp, bool isModal, bool isCentered) {
    auto stage = stage_.lock();
    if (!stage || !popUp || popUp->isDisposed()) return;
    // Adding a pop-up again takes out its old entry and overlay first, so it has one entry and
    // moves to the top with the new settings.
    if (isPopUp(popUp.get())) removePopUp(popUp);
    stage->addChild(root_);  // on top of everything
    Entry entry{popUp, popUp.get(), nullptr};
    if (isModal) {
        const auto& factory = overlayFactory();
        entry.overlay = factory ? factory() : nullptr;
        if (!entry.overlay) {
            auto quad = std::make_shared<Quad>(1, 1, 0x000000);
            quad->setAlpha(0.75);
            entry.overlay = quad;
        }
        entry.overlay->setPosition(0, 0);
        entry.overlay->setWidth(stage->stageWidth());
        entry.overlay->setHeight(stage->stageHeight());
        // The overlay goes in before its pop-up, so it lies behind that one but above the pop-ups
        // added earlier.
        root_->addChild(entry.overlay);
    }
    root_->addChild(popUp);
    if (isCentered) {
        // An unvalidated control may not have its size yet, and the centring below would use the
        // wrong bounds.
        if (auto* control = dynamic_cast<Control*>(popUp.get())) control->validate();
        const Rectangle b = popUp->bounds(root_.get());
        // Moves by the offset of the bounds, not of the origin, so a pivot does no harm. On a
        // stage 800 wide, a pop-up at x 50 with bounds from -50 and 200 wide goes to 50 + 300 + 50
        // = 400, which puts its left edge at 300.
        popUp->setPosition(popUp->x() + (stage->stageWidth() - b.width) / 2 - b.x,
                           popUp->y() + (stage->stageHeight() - b.height) / 2 - b.y);
    }
    popUps_.push_back(std::move(entry));
}

void PopUpManager::drop(std::size_t index) {
    // The entry leaves the list before anything is detached, so code that runs during the removal
    // no longer finds the pop-up listed.
    Entry entry = std::move(popUps_[index]);
    popUps_.erase(popUps_.begin() + static_cast<std::ptrdiff_t>(index));
    if (entry.overlay) entry.overlay->removeFromParent(Dispose::Yes);
    // A pop-up that has since been moved to another parent is left there.
    if (auto p = entry.popUp.lock(); p && p->parentPointer() == root_.get()) root_->removeChild(p);
    if (popUps_.empty()) root_->removeFromParent();
}

void PopUpManager::removePopUp(const std::shared_ptr<DisplayObject>& popUp, Dispose dispose) {
    for (std::size_t i = popUps_.size(); i-- > 0;) {
        if (popUps_[i].key != popUp.get()) continue;
        drop(i);
        // Disposal comes after drop(), when the manager has no entry left for the pop-up.
        if (dispose == Dispose::Yes) popUp->dispose();
        return;
    }
}

bool PopUpManager::isPopUp(const DisplayObject* popUp) const {
    for (const auto& e : popUps_)
        if (e.key == popUp) return true;
    return false;
}

bool PopUpManager::isModal(const DisplayObject* popUp) const {
    for (const auto& e : popUps_)
        if (e.key == popUp) return e.overlay != nullptr;
    return false;
}

std::shared_ptr<DisplayObject> PopUpManager::overlayOf(const DisplayObject* popUp) const {
    for (const auto& e : popUps_)
        if (e.key == popUp) return e.overlay;
    return nullptr;
}

}  // namespace lumi::ui
