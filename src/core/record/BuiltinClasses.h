#pragma once

#include <string_view>

#include "core/record/ClassInfo.h"

namespace lumi {

// The classes every program has: the five primitives, dates, the open containers, byte
// arrays, class and function values, and typed lists of any element type. Their names are
// the ones data and annotations use ("int", "Number", "Vector.<dataModel.SlotsWin>").
class BuiltinClasses {
public:
    static const ClassInfo& object();
    static const ClassInfo& array();
    static const ClassInfo& dictionary();
    static const ClassInfo& byteArray();
    static const ClassInfo& date();
    static const ClassInfo& boolean();
    static const ClassInfo& int32();
    static const ClassInfo& uint32();
    static const ClassInfo& number();
    static const ClassInfo& string();
    static const ClassInfo& classType();
    static const ClassInfo& function();
    // The typed list of that element type ("Vector.<*>" for none), one per element type.
    static const ClassInfo& vectorOf(const ClassInfo* element);

    // A built-in class by name, or null. Typed-list names are understood when their element
    // is built in ("Vector.<int>"); others need the class registry for their element.
    static const ClassInfo* byName(std::string_view name);
    // "Vector.<X>" gives X; any other name gives an empty view.
    static std::string_view vectorElementName(std::string_view name);
};

}  // namespace lumi
