/*
 * Runs the drawing passes of a stage's controls, one queue per stage, kept in a map by the stage's
 * address. Controls enter through add or addNextFrame, and the stage's VALIDATE event calls
 * validate, which swaps the waiting list into a local pass, sorts it by depth and draws it front
 * to back. While a pass runs, current_ and position_ let add and remove change the part not yet
 * reached. The key sets mirror the lists, so that a control waits at most once in each.
 */
#include "platform/ui/ValidationQueue.h"

#include <algorithm>
#include <unordered_map>

#include "platform/display/Stage.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/ui/Control.h"

namespace lumi::ui {
namespace {

// The map owns the queue but holds the stage weakly, so an entry here does not keep its stage
// alive.
struct StageQueue {
    std::weak_ptr<Stage> stage;
    std::shared_ptr<ValidationQueue> queue;
};

std::unordered_map<const Stage*, StageQueue>& queues() {
    static std::unordered_map<const Stage*, StageQueue> map;
    return map;
}

}  // namespace

std::shared_ptr<ValidationQueue> ValidationQueue::forStage(Stage& stage) {
    auto& map = queues();
    auto it = map.find(&stage);
    if (it != map.end() && !it->second.stage.expired()) return it->second.queue;
    // Forget the queues of stages that are gone (an address may be used again).
    std::erase_if(map, [](const auto& entry) { return entry.second.stage.expired(); });
    auto queue = std::make_shared<ValidationQueue>(stage);
    map[&stage] = {std::static_pointer_cast<Stage>(stage.sharedFromThis()), queue};
    return queue;
}

// The size is recorded at once, so the first pass does not count it as a change.
ValidationQueue::ValidationQueue(Stage& stage)
    : stage_(std::static_pointer_cast<Stage>(stage.sharedFromThis())),
      stageWidth_(stage.stageWidth()),
      stageHeight_(stage.stageHeight()) {
    validate_ = stage.addEventListener(Stage::VALIDATE, [this](Event&) { validate(); });
}

ValidationQueue::~ValidationQueue() = default;

int ValidationQueue::depthOf(const Control& control) {
    int depth = 0;
    for (const DisplayObject* o = control.parentPointer(); o; o = o->parentPointer()) ++depth;
    return depth;
}

ValidationQueue::Entry ValidationQueue::entryFor(Control& control) {
    return {std::static_pointer_cast<Control>(control.sharedFromThis()), &control, depthOf(control), order_++};
}

// Looks only at entries at or after `from`, as the earlier ones are already being drawn or done.
// With depths 1, 2, 2, 3 left, a control of depth 2 goes before the 3, behind its equals; one of
// depth 0 becomes the next to be drawn.
void ValidationQueue::insertSorted(std::vector<Entry>& list, std::size_t from, Entry entry) {
    auto begin = list.begin() + static_cast<std::ptrdiff_t>(std::min(from, list.size()));
    auto at = std::upper_bound(begin, list.end(), entry, [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
    list.insert(at, std::move(entry));
}

void ValidationQueue::add(Control& control) {
    const Control* key = &control;
    // A control already drawn in this pass has to wait, or two controls that queue each other
    // would keep the pass going forever.
    if (validating_ && drawn_.count(key)) {
        addNextFrame(control);
        return;
    }
    if (queued_.count(key)) return;
    queued_.insert(key);
    if (validating_ && current_) {
        insertSorted(*current_, position_ + 1, entryFor(control));
    } else {
        queue_.push_back(entryFor(control));
    }
}

void ValidationQueue::addNextFrame(Control& control) {
    const Control* key = &control;
    if (deferred_.count(key)) return;
    deferred_.insert(key);
    next_.push_back(entryFor(control));
}

// Entries are blanked, not erased, because erasing from the running pass would shift the entries
// that position_ counts. The control may be queued again afterwards, as it gets a new entry.
void ValidationQueue::remove(const Control* control) {
    queued_.erase(control);
    deferred_.erase(control);
    auto drop = [control](std::vector<Entry>& list, std::size_t from) {
        for (std::size_t i = from; i < list.size(); ++i)
            if (list[i].key == control) list[i].key = nullptr;
    };
    if (current_) drop(*current_, position_ + 1);
    drop(queue_, 0);
    drop(next_, 0);
}

void ValidationQueue::checkStageSize() {
    auto stage = stage_.lock();
    if (!stage) return;
    if (stage->stageWidth() == stageWidth_ && stage->stageHeight() == stageHeight_) return;
    stageWidth_ = stage->stageWidth();
    stageHeight_ = stage->stageHeight();
    const auto children = stage->children();
    for (const auto& child : children)
        if (auto* control = dynamic_cast<Control*>(child.get())) control->invalidate(Invalidation::SIZE);
}

void ValidationQueue::validate() {
    if (validating_) return;
    checkStageSize();
    // Deferred between passes: due now.
    promoteDeferred();
    if (queue_.empty()) return;
    validating_ = true;
    std::vector<Entry> pass;
    pass.swap(queue_);
    // Controls may have moved in the tree since they were queued, so their depths are read again
    // before sorting.
    for (auto& e : pass)
        if (auto c = e.control.lock()) e.depth = depthOf(*c);
    std::stable_sort(pass.begin(), pass.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
    current_ = &pass;
    drawn_.clear();
    // Goes by index, since a draw may insert into `pass` and move its storage.
    for (position_ = 0; position_ < pass.size(); ++position_) {
        const Control* key = pass[position_].key;
        if (!key) continue;  // removed meanwhile
        // Taken off before the checks below, so that a control skipped here can be queued again
        // later.
        queued_.erase(key);
        auto control = pass[position_].control.lock();
        if (!control || control->isDisposed() || !control->isOnStage()) continue;
        // Marked before it draws, so that a control queued by its own draw is put off to the next
        // pass.
        drawn_.insert(key);
        UncaughtErrors::runGuarded([&] { control->validate(); });
    }
    current_ = nullptr;
    position_ = 0;
    drawn_.clear();
    validating_ = false;
    // Deferred during this pass: due at the next.
    promoteDeferred();
}

// A control that is queued as well as deferred keeps its queued entry, so it is drawn once.
void ValidationQueue::promoteDeferred() {
    for (auto& e : next_) {
        if (!e.key || queued_.count(e.key)) continue;
        queued_.insert(e.key);
        queue_.push_back(std::move(e));
    }
    next_.clear();
    deferred_.clear();
}

}  // namespace lumi::ui
