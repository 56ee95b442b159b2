#pragma once

#include <cstdint>
#include <string_view>

namespace lumi {

class DisplayObject;

// The depth order of a clip container's children: a negative result puts a behind b.
//
// It compares keys, so that it is a strict weak order whatever the children: symbols before
// everything else (styles placed among them are drawn on top), other children equal among
// themselves (a stable sort keeps their order); then the specs' sort order (higher in front);
// then the tie-breaker: "top" on the exact y, ascending (the higher symbol behind the lower
// one), "bottom" descending, "size" and any other name on the sum of width and height, each
// sum cut to a 32-bit integer (the smaller symbol behind).
class SymbolSort {
public:
    static constexpr std::string_view TOP_DOWN = "top";
    static constexpr std::string_view BOTTOM_UP = "bottom";
    static constexpr std::string_view SIZE = "size";

    static int32_t compare(const DisplayObject& a, const DisplayObject& b, std::string_view tieBreaker);
};

}  // namespace lumi
