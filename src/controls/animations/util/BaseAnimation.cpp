/*
 * Fills an animation's fields from a settings object by looking the keys up in its class
 * description, and keeps track of the tweens it starts. A tween goes to the scheduler while that
 * lives, and otherwise into one static table of weak entries, which killAllTimelines empties and
 * sharedTimelines lists.
 */
#include "controls/animations/util/BaseAnimation.h"

#include <algorithm>

#include "core/record/RecordClass.h"
#include "core/schedule/BaseProcessManager.h"
#include "platform/tween/Animation.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

std::vector<std::weak_ptr<Animation>>& sharedTable() {
    static std::vector<std::weak_ptr<Animation>> table;
    return table;
}

// Searches the class itself before its superclasses, so a subclass field hides a base field of the
// same name.
const FieldInfo* findField(const ClassInfo& cls, std::string_view name) {
    for (const ClassInfo* c = &cls; c; c = c->superclass()) {
        for (const FieldInfo& f : c->ownFields()) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

}  // namespace

const ClassInfo& BaseAnimation::classInfo() {
    static const ClassInfo info =
        RecordClass<BaseAnimation>("animation.BaseAnimation").field("duration", &BaseAnimation::duration).build();
    return info;
}

BaseAnimation::BaseAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager)
    : processManager_(processManager) {
    // The object is still a plain BaseAnimation while this constructor runs, so subclass fields
    // are not reached yet.
    copySettings(settings);
}

BaseAnimation::~BaseAnimation() = default;

void BaseAnimation::copySettings(const Value& settings) {
    const auto object = settings.asObject();
    if (!object) return;
    const ClassInfo& cls = reflectedClass();
    for (const auto& [key, value] : object->members()) {
        const FieldInfo* field = findField(cls, key.view());
        // Keys that name read-only or static fields are skipped silently, like unknown ones.
        if (field && field->writable && !field->isStatic && field->set) field->set(*this, value);
    }
}

void BaseAnimation::trackTween(const std::shared_ptr<Animation>& tween) {
    if (!tween) return;
    // A scheduler that has died since construction counts as none, and the tween goes to the
    // shared table.
    if (auto scheduler = processManager_.lock()) {
        scheduler->addUntrackedTween(tween);
        return;
    }
    auto& table = sharedTable();
    // Dropping dead entries before each addition keeps the table from growing with finished
    // animations.
    std::erase_if(table, [](const std::weak_ptr<Animation>& entry) { return entry.expired(); });
    table.push_back(tween);
}

void BaseAnimation::killAllTimelines() {
    std::vector<std::weak_ptr<Animation>> old;
    // The table is emptied before the first kill, so a tween tracked during a kill lands in the
    // new table and cannot disturb this loop.
    old.swap(sharedTable());
    for (const auto& entry : old) {
        if (auto animation = entry.lock()) animation->kill();
    }
}

std::vector<std::shared_ptr<Animation>> BaseAnimation::sharedTimelines() {
    std::vector<std::shared_ptr<Animation>> out;
    for (const auto& entry : sharedTable()) {
        if (auto animation = entry.lock()) out.push_back(animation);
    }
    return out;
}

}  // namespace lumi
