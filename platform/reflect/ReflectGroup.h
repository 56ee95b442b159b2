#pragma once

#include <string_view>

namespace lumi {

// A set of classes that one kind of data may name. Every by-name lookup names its group, so a
// layout's "cls" can only ever construct a layout element and a data file's "_type" only a
// data model. A class may stand in several groups. Groups are values: a library that adds a
// kind of named class declares its own (`inline constexpr ReflectGroup kDataModels{"dataModels"}`).
struct ReflectGroup {
    std::string_view id;
    constexpr bool operator==(const ReflectGroup& other) const { return id == other.id; }
};

// The classes that layout files create by "cls": the display list's, the UI kit's and the
// game's own elements, and the value classes that layouts hand to them.
inline constexpr ReflectGroup kLayoutElements{"layoutElements"};

}  // namespace lumi
