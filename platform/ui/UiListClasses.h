#pragma once

#include <span>

#include "platform/reflect/ReflectType.h"
#include "platform/ui/Direction.h"
#include "platform/ui/Scroller.h"

namespace lumi {
class ReflectRegistry;
}

namespace lumi::ui {

// The UI kit's scrolling and list classes for layout files (element group) and for data that
// addresses them:
//
//   "control.controls.ScrollContainer"  ()  layout, and the scroller's
//   "control.controls.List"             ()  dataProvider (control.data.ListCollection),
//                                           groupedDataProvider (a hierarchical collection,
//                                           shown group by group), layout (a horizontal or
//                                           vertical layout; null: the default vertical one),
//                                           isSelectable,
//                                           selectedIndex; selectedItem (read; null without
//                                           a selection); itemAtPageIndex()
//   "control.controls.ScrollBar"        ()  direction ("horizontal", "vertical"), minimum,
//                                           maximum, value, page, step
//   "control.controls.PageIndicator"    ()  pageCount, selectedIndex, direction, gap; redraw()
//   "control.controls.renderers.DefaultListItemRenderer"      ()  a button (the item as label)
//   "control.controls.renderers.LayoutGroupListItemRenderer"  ()  a layout group
//   "control.data.ListCollection"       ([data])  data (an array of items), length (read);
//                                           getItemAt(i), getItemIndex(item), addItem(item),
//                                           addItemAt(item, i), removeItem(item),
//                                           removeItemAt(i), setItemAt(item, i), removeAll(),
//                                           updateItemAt(i), updateAll(); an index out of range
//                                           is an error result
//   "control.data.HierarchicalCollection" ([data])  data (an array of groups, each with its
//                                           items in "children"), groupCount (read);
//                                           getGroupAt(g), itemCountAt(g), getItemAt(g, i)
//
// Described only: "control.controls.Scroller" (horizontalScrollPolicy and
// verticalScrollPolicy ("auto", "on", "off"), interactionMode ("touch",
// "touchAndScrollBars"), scrollBarDisplayMode ("none", "floating", "fixed"), clipContent,
// hasElasticEdges, decelerationRate, throwEase (write only: a curve's name, "" for the
// default), minimumDragDistance, snapToPages, pageWidth, pageHeight, pageThrowDuration,
// horizontalScrollPosition, verticalScrollPosition, minHorizontalScrollPosition and
// minVerticalScrollPosition (a forced minimum), and read only maxHorizontalScrollPosition,
// maxVerticalScrollPosition, horizontalPageIndex, verticalPageIndex, horizontalPageCount,
// verticalPageCount, isScrolling; scrollToPosition(h, v[, seconds]), scrollToPageIndex(h, v[,
// seconds]), stopScrolling()), and "control.controls.renderers.IListItemRenderer" (read
// only data, index, isSelected, factoryID).
//
// Needs the kit's own classes (registerUiClasses) and the display list's registered too.
void registerUiListClasses(ReflectRegistry& registry);

std::span<const ReflectChoice> reflectChoices(const ScrollPolicy*);
std::span<const ReflectChoice> reflectChoices(const ScrollInteractionMode*);
std::span<const ReflectChoice> reflectChoices(const ScrollBarDisplayMode*);
std::span<const ReflectChoice> reflectChoices(const Direction*);

}  // namespace lumi::ui
