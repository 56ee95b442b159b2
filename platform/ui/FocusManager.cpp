/*
 * Keeps one focus manager per stage in a shared map keyed by the stage's address. Each manager
 * listens to its stage: a beginning touch ends in setFocus(), while key and text events go to
 * whatever control has the focus at that moment. The map holds stages weakly, and a manager holds
 * its control weakly, so neither is kept alive from here.
 */
#include "platform/ui/FocusManager.h"

#include <unordered_map>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextInputEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Control.h"

namespace lumi::ui {
namespace {

struct StageFocus {
    std::weak_ptr<Stage> stage;
    std::shared_ptr<FocusManager> manager;
};

std::unordered_map<const Stage*, StageFocus>& managers() {
    static std::unordered_map<const Stage*, StageFocus> map;
    return map;
}

}  // namespace

std::shared_ptr<FocusManager> FocusManager::forStage(Stage& stage) {
    auto& map = managers();
    auto it = map.find(&stage);
    // A new stage may be allocated at the address of a dead one, so a found entry counts only
    // while its stage lives.
    if (it != map.end() && !it->second.stage.expired()) return it->second.manager;
    std::erase_if(map, [](const auto& e) { return e.second.stage.expired(); });
    auto manager = std::make_shared<FocusManager>(stage);
    map[&stage] = {std::static_pointer_cast<Stage>(stage.sharedFromThis()), manager};
    return manager;
}

void FocusManager::forget(const Control* control) {
    for (auto& [stage, entry] : managers()) {
        // Resets the field directly instead of calling setFocus(), so the control being disposed
        // gets no "focusOut".
        if (entry.manager && entry.manager->focus().get() == control) entry.manager->focus_.reset();
    }
}

FocusManager::FocusManager(Stage& stage) {
    touches_ = stage.addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) {
        for (const auto& t : e.touches()) {
            if (t.phase() != TouchPhase::Began) continue;
            std::shared_ptr<Control> focusable;
            // Climbs from the touched object, and the nearest control that is both focusable and
            // enabled wins; a disabled one is passed over in favour of an ancestor.
            for (auto o = t.target(); o; o = o->parent()) {
                auto control = std::dynamic_pointer_cast<Control>(o);
                if (control && control->isFocusable() && control->isEnabled()) {
                    focusable = control;
                    break;
                }
            }
            setFocus(focusable);
        }
    });
    keys_ = stage.addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) {
        if (auto f = focus()) f->focusedKey(e);
    });
    text_ = stage.addEventListener<TextInputEvent>(TextInputEvent::TEXT_INPUT, [this](TextInputEvent& e) {
        if (auto f = focus()) f->focusedText(e.text());
    });
}

void FocusManager::setFocus(const std::shared_ptr<Control>& control) {
    auto old = focus_.lock();
    if (old == control) return;
    // Stored before the events go out, so a "focusOut" listener already sees the new focus.
    focus_ = control;
    if (old && !old->isDisposed()) old->dispatchEventWith(FOCUS_OUT);
    // A "focusOut" listener may have moved the focus elsewhere; "focusIn" is then not sent to a
    // control that no longer has it.
    if (control && focus_.lock() == control) control->dispatchEventWith(FOCUS_IN);
}

}  // namespace lumi::ui
