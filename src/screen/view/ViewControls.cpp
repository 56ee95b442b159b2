/*
 * Names are resolved in two ways: through the group maps, where an element sits at its index in
 * its group's list, and by walking the children of a container. getControl tries the groups and
 * then the path, and tag lookups end in getControlFromGroup, which checks the range and decides
 * about warnings. The list map and the index map describe the same elements, so code that adds to
 * one has to update the other, as mergeControlGroups does.
 */
#include "screen/view/ViewControls.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/model/ConsoleModel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/NumberText.h"

namespace lumi {
namespace {

// A number as an index: the fraction dropped, no number at all read as 0, and values beyond
// the int range held at its ends (they lie outside every group either way).
int toIndex(std::string_view text) {
    const double n = NumberText::parse(text);
    // Infinity counts as no number here and gives 0, not an end of the range.
    if (std::isnan(n) || std::isinf(n)) return 0;
    const double whole = std::trunc(n);
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined. Within the range 2.9 gives 2 and -1.5 gives -1.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

// The counter is passed by reference so that matches in one subtree count for the next. If the
// container holds A, Box, A and Box holds another A, indexes 0 and 1 are the two direct ones and 2
// is the one inside Box.
std::shared_ptr<DisplayObject> search(const DisplayObjectContainer& at, std::string_view name, int wanted, int& seen) {
    for (const auto& child : at.children()) {
        if (child->name() != name) continue;
        if (seen == wanted) return child;
        ++seen;
    }
    for (const auto& child : at.children()) {
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
            if (auto found = search(*container, name, wanted, seen)) return found;
        }
    }
    return nullptr;
}

}  // namespace

// The root is kept as a reference and must outlive this object.
ViewControls::ViewControls(DisplayObjectContainer& root, GroupWarnings warnings, std::shared_ptr<ConsoleModel> console)
    : root_(root),
      warnings_(warnings),
      console_(std::move(console)),
      groups_(std::make_shared<ControlGroups>()),
      indexes_(std::make_shared<ControlGroupIndexes>()) {}

void ViewControls::clear() {
    groups_ = std::make_shared<ControlGroups>();
    indexes_ = std::make_shared<ControlGroupIndexes>();
}

std::shared_ptr<DisplayObject> ViewControls::getControl(std::string_view name) const {
    // Silent because a miss is normal here: the same text is tried as a path next.
    if (auto grouped = getControlByTag(name, true)) return grouped;
    return getChildByPath(name);
}

std::shared_ptr<DisplayObject> ViewControls::getChildByPath(std::string_view path) const {
    const DisplayObjectContainer* at = &root_;
    std::shared_ptr<DisplayObject> found;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string_view piece =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty piece names nothing: unnamed children are not reachable by path.
        if (piece.empty() || !at) return nullptr;
        found = at->getChildByName(piece);
        if (!found) return nullptr;
        if (dot == std::string_view::npos) return found;
        // A found object that is no container makes this null, which matters only if another piece
        // follows; the last piece may name any object.
        at = dynamic_cast<const DisplayObjectContainer*>(found.get());
        // At most the length of the path, so substr stays valid; a trailing dot yields an empty
        // piece and thus no result.
        start = dot + 1;
    }
}

// For "BuyButton[2]" the brackets are at 9 and 11, which gives the group "BuyButton" and index 2;
// text after the closing bracket is ignored. The group is a view into the reference, so that text
// must outlive the result.
ViewControls::GroupReference ViewControls::parseGroupReference(std::string_view reference) {
    const std::size_t open = reference.find('[');
    if (open != std::string_view::npos) {
        const std::size_t close = reference.find(']', open + 1);
        if (close != std::string_view::npos && close > open + 1)
            return {reference.substr(0, open), toIndex(reference.substr(open + 1, close - open - 1))};
    }
    return {reference, 0};
}

std::shared_ptr<DisplayObject> ViewControls::getControlByTag(std::string_view reference, bool dontWarn) const {
    const GroupReference ref = parseGroupReference(reference);
    return getControlFromGroup(ref.group, ref.index, dontWarn);
}

std::shared_ptr<DisplayObject> ViewControls::getControlFromGroup(std::string_view id, int index, bool dontWarn) const {
    const bool quiet = dontWarn || warnings_ == GroupWarnings::Silent;
    const auto group = groups_->find(id);
    if (group == groups_->end()) {
        if (!quiet) warn("No group named " + std::string(id) + " found.");
        return nullptr;
    }
    const auto& elements = group->second;
    if (index >= 0 && static_cast<std::size_t>(index) < elements.size())
        return elements[static_cast<std::size_t>(index)];
    // The size is made signed before 1 is taken off, so an empty group reports "0 and -1" where
    // unsigned arithmetic would wrap to a huge number.
    if (!quiet)
        warn("Control group " + std::string(id) + " index " + std::to_string(index) + " not between 0 and " +
             std::to_string(static_cast<long long>(elements.size()) - 1));
    return nullptr;
}

int ViewControls::getControlGroupLength(std::string_view id) const {
    const auto group = groups_->find(id);
    return group == groups_->end() ? 0 : static_cast<int>(group->second.size());
}

// The pointer serves only as a key and is not followed, so an unknown one just gives -1.
int ViewControls::getControlGroupIndex(const DisplayObject* element) const {
    const auto it = indexes_->find(element);
    return it == indexes_->end() ? -1 : it->second;
}

void ViewControls::mergeControlGroups(const ControlGroups& other) {
    // Merging a view's own map into itself would append while reading: take the other's lists
    // as they stand first.
    const ControlGroups incoming = other;
    for (const auto& [name, elements] : incoming) {
        // An empty incoming group is not created here, so looking it up still reports a missing
        // group.
        if (elements.empty()) continue;
        auto group = groups_->find(name);
        if (group == groups_->end())
            group = groups_->emplace(name, std::vector<std::shared_ptr<DisplayObject>>{}).first;
        // The size before the push is the new index: two elements merged into a group of three get
        // 3 and 4. An element that already had an index gets the new one in its place.
        for (const auto& element : elements) {
            (*indexes_)[element.get()] = static_cast<int>(group->second.size());
            group->second.push_back(element);
        }
    }
}

std::shared_ptr<DisplayObject> ViewControls::findChild(const DisplayObjectContainer& from, std::string_view name,
                                                       int index) {
    int seen = 0;
    return search(from, name, index < 0 ? 0 : index, seen);
}

void ViewControls::warn(std::string_view message) const {
    // With neither a console set nor a current instance, the message is dropped.
    ConsoleModel* console = console_ ? console_.get() : ConsoleModel::instance();
    if (console) console->logWarning(message);
}

std::shared_ptr<ui::Button> ViewControls::asPushButton(const std::shared_ptr<DisplayObject>& object) {
    // Toggles are ruled out first because the cast to Button would accept them too.
    if (std::dynamic_pointer_cast<ui::ToggleButton>(object)) return nullptr;
    return std::dynamic_pointer_cast<ui::Button>(object);
}

}  // namespace lumi
