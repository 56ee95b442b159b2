#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/event/ScopedConnection.h"

namespace lumi {
class Stage;
}

namespace lumi::ui {

class Control;

// The controls of one stage waiting to be drawn. The stage's "validate" (the frame's
// validation phase, after the tweens and before drawing) runs one pass: parents before
// children (by depth in the tree, then in the order queued). A control queued by another's
// draw during the pass is drawn in the same pass, unless it was drawn in it already; one
// queued by its own draw waits for the next pass. So a pass always ends.
//
// The queue holds its controls weakly: a disposed or destroyed control is never drawn.
// When the stage's size has changed since the last pass, the controls placed directly on the
// stage are invalidated first, so that anchored roots follow the new size.
class ValidationQueue {
public:
    // The stage's queue, made on first use; it lives as long as the stage.
    static std::shared_ptr<ValidationQueue> forStage(Stage& stage);

    explicit ValidationQueue(Stage& stage);
    ~ValidationQueue();
    ValidationQueue(const ValidationQueue&) = delete;
    ValidationQueue& operator=(const ValidationQueue&) = delete;

    void add(Control& control);
    void addNextFrame(Control& control);
    void remove(const Control* control);
    // One pass.
    void validate();
    bool isValidating() const { return validating_; }
    // Controls waiting for this or the next pass.
    std::size_t size() const { return queued_.size() + deferred_.size(); }

private:
    struct Entry {
        std::weak_ptr<Control> control;
        const Control* key;
        int depth;
        std::size_t order;
    };
    static int depthOf(const Control& control);
    Entry entryFor(Control& control);
    void insertSorted(std::vector<Entry>& list, std::size_t from, Entry entry);
    void checkStageSize();
    void promoteDeferred();

    std::weak_ptr<Stage> stage_;
    double stageWidth_ = 0;
    double stageHeight_ = 0;
    ScopedConnection validate_;
    std::vector<Entry> queue_;
    std::vector<Entry> next_;
    std::unordered_set<const Control*> queued_;
    std::unordered_set<const Control*> deferred_;
    std::unordered_set<const Control*> drawn_;
    std::vector<Entry>* current_ = nullptr;
    std::size_t position_ = 0;
    std::size_t order_ = 0;
    bool validating_ = false;
};

}  // namespace lumi::ui
