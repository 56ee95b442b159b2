#pragma once

#include <memory>
#include <string_view>

#include "screen/view/DisplayObjectHandler.h"

namespace lumi {

class ConsoleModel;
class DisplayObject;
class DisplayObjectContainer;
namespace ui {
class Button;
}

// A view's control groups and the lookups over its own children that screens and sub-views
// share: by tag group ("BuyButton", "BuyButton[2]"), by dotted path of direct children
// ("Panel.Row.Label"), and the indexed search by name that scripts use. The view holds one,
// over itself as root; the layout build fills the maps through a DisplayObjectHandler made on
// them.
//
// A group reference "Name[i]" names the group before the first "[" and reads the text up to
// the next "]" as a number with its fraction dropped (a text that is no number reads 0; a
// negative index finds nothing). Without such a pair, or with nothing between the brackets
// ("X[]", "]X["), the whole text is the group's name at index 0.
class ViewControls {
public:
    // Whether a group lookup that finds nothing says so on the console. Screens warn (unless
    // the caller asks them not to); sub-views never do.
    enum class GroupWarnings { Logged, Silent };

    // What "Name[i]" means: the group's name and the index (clamped to the int range).
    struct GroupReference {
        std::string_view group;
        int index = 0;
    };

    explicit ViewControls(DisplayObjectContainer& root, GroupWarnings warnings = GroupWarnings::Logged,
                          std::shared_ptr<ConsoleModel> console = nullptr);

    // Where warnings go; none: the console's instance at the time of the warning.
    void setConsole(std::shared_ptr<ConsoleModel> console) { console_ = std::move(console); }

    // The maps a build fills. clear() puts new, empty maps in place, so that a handler made
    // for an earlier build no longer adds to them.
    const std::shared_ptr<ControlGroups>& controlGroups() const { return groups_; }
    const std::shared_ptr<ControlGroupIndexes>& controlGroupIndexes() const { return indexes_; }
    void clear();

    // The group element the name refers to, silently; when there is none, the element the name
    // reaches as a dotted path of direct children from the root. A group therefore wins over
    // a child of the same name.
    std::shared_ptr<DisplayObject> getControl(std::string_view name) const;
    bool hasControl(std::string_view name) const { return getControl(name) != nullptr; }
    template <class T>
    std::shared_ptr<T> getControlAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getControl(name));
    }

    // The dotted path alone: each piece picks the first direct child of that name of the
    // container reached so far; none as soon as a piece finds nothing, is empty, or has to
    // look inside something that is no container.
    std::shared_ptr<DisplayObject> getChildByPath(std::string_view path) const;

    // The element a group reference names.
    std::shared_ptr<DisplayObject> getControlByTag(std::string_view reference, bool dontWarn = false) const;
    // The element at index of the group; none when the group is missing or the index lies
    // outside it, with a warning unless dontWarn (or the view never warns).
    std::shared_ptr<DisplayObject> getControlFromGroup(std::string_view id, int index, bool dontWarn = false) const;
    // 0 for a group that does not exist.
    int getControlGroupLength(std::string_view id) const;
    bool tagHasControls(std::string_view tag) const { return getControlGroupLength(tag) > 0; }
    // The element's place in its group, -1 outside every group.
    int getControlGroupIndex(const DisplayObject* element) const;

    // Appends the other view's groups to these, group by group, each element in order at its
    // new place; missing groups are made.
    void mergeControlGroups(const ControlGroups& other);

    static GroupReference parseGroupReference(std::string_view reference);

    // The object as a push button: any kit button but a toggle (a toggle keeps a selection
    // and is looked up as a control of its own kind); none otherwise.
    static std::shared_ptr<ui::Button> asPushButton(const std::shared_ptr<DisplayObject>& object);

    // The index-th object of that name below the container, counting with one counter over
    // the whole search: each container's direct children first, in order, then each child
    // container's subtree in turn. A negative index counts as 0.
    static std::shared_ptr<DisplayObject> findChild(const DisplayObjectContainer& from, std::string_view name,
                                                    int index = 0);

private:
    void warn(std::string_view message) const;

    DisplayObjectContainer& root_;
    GroupWarnings warnings_;
    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<ControlGroups> groups_;
    std::shared_ptr<ControlGroupIndexes> indexes_;
};

}  // namespace lumi
