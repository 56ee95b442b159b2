#pragma once

#include <string_view>

namespace lumi {

// Who creates a class from a name in data, and so where that name must resolve.
enum class ClassCreator {
    // The object mapper: records by "_type" (game actions by "type") within their package, and
    // the interfaces fields are declared with; found in ClassRegistry by full name.
    Records,
    // Layout files by "cls": the layout-element group of the reflection registry.
    LayoutElements,
    // A screen's "Data" resource by "_type": the data-model group of the reflection registry.
    DataModels,
};

// One class that data names and that must therefore exist at run time: its short name as the
// lists give it, the creator that makes it, the full name that creator finds it by, and the
// library (by subsystem number; 0 is the platform layer) that builds it.
struct ClassReference {
    std::string_view name;
    ClassCreator creator;
    std::string_view fullName;
    int subsystem;

    bool operator==(const ClassReference&) const = default;
};

}  // namespace lumi
