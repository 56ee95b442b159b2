#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class DisplayObject;
class IStatsController;
class LayoutElementMap;
class MiniSoundManager;

// A view's named groups of tagged elements, in the order the builder handed them over, and
// each element's place in its group.
using ControlGroups = std::map<std::string, std::vector<std::shared_ptr<DisplayObject>>, std::less<>>;
using ControlGroupIndexes = std::unordered_map<const DisplayObject*, int>;

// The hook the layout builder runs after each element's subtree is built: an element whose
// "customParams" "tag" is a non-empty text joins the group of that name (made when absent) at
// the group's end, and its index is recorded; an element that plays sounds is handed the
// view's sound manager, and one that records statistics the statistics controller (either may
// be none, and the element then does neither). It fills the maps the view owns; a view makes
// a new handler for each build. Only display objects join groups.
class DisplayObjectHandler {
public:
    DisplayObjectHandler(std::shared_ptr<MiniSoundManager> localSoundManager, std::shared_ptr<IStatsController> stats,
                         std::shared_ptr<ControlGroups> controlGroups,
                         std::shared_ptr<ControlGroupIndexes> controlGroupIndexes);

    void onCreate(const Value& element, const LayoutElementMap& params);

    const std::shared_ptr<ControlGroups>& controlGroups() const { return groups_; }
    const std::shared_ptr<ControlGroupIndexes>& controlGroupIndexes() const { return indexes_; }

private:
    std::shared_ptr<MiniSoundManager> sounds_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<ControlGroups> groups_;
    std::shared_ptr<ControlGroupIndexes> indexes_;
};

}  // namespace lumi
