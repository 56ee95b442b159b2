/*
 * Sorts each newly built layout element into a named group by its tag, and hands the view's sound
 * and statistics services to the elements that can use them. The group and index maps are shared,
 * so whatever onCreate writes is visible at once to the view that supplied them.
 */
#include "screen/view/DisplayObjectHandler.h"

#include "platform/display/DisplayObject.h"
#include "screen/layout/IPlaysSounds.h"
#include "screen/layout/IRecordsStats.h"
#include "screen/layout/LayoutElementMap.h"

namespace lumi {

// A null map is replaced by a fresh empty one, so onCreate can use both without checking.
DisplayObjectHandler::DisplayObjectHandler(std::shared_ptr<MiniSoundManager> localSoundManager,
                                           std::shared_ptr<IStatsController> stats,
                                           std::shared_ptr<ControlGroups> controlGroups,
                                           std::shared_ptr<ControlGroupIndexes> controlGroupIndexes)
    : sounds_(std::move(localSoundManager)),
      stats_(std::move(stats)),
      groups_(controlGroups ? std::move(controlGroups) : std::make_shared<ControlGroups>()),
      indexes_(controlGroupIndexes ? std::move(controlGroupIndexes) : std::make_shared<ControlGroupIndexes>()) {}

void DisplayObjectHandler::onCreate(const Value& element, const LayoutElementMap& params) {
    const LayoutElementMap::Entry* entry = params.find(element);
    if (!entry || !entry->display) return;
    const std::shared_ptr<DisplayObject>& display = entry->display;

    const Value tag = entry->definition["customParams"]["tag"];
    if (auto name = tag.asString(); name && !name->empty()) {
        auto group = groups_->find(*name);
        if (group == groups_->end()) group = groups_->emplace(std::string(*name), std::vector<std::shared_ptr<DisplayObject>>{}).first;
        (*indexes_)[display.get()] = static_cast<int>(group->second.size());
        // The index was taken from the size before this append, so it names the slot filled here:
        // with two elements in the group, the third is recorded as 2.
        group->second.push_back(display);
    }
    if (auto* plays = dynamic_cast<IPlaysSounds*>(display.get())) plays->setSoundManager(sounds_);
    if (auto* records = dynamic_cast<IRecordsStats*>(display.get())) records->setStatsController(stats_);
}

}  // namespace lumi
