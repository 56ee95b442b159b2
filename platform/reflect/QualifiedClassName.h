#pragma once

#include <string>
#include <typeindex>

namespace lumi {

class ReflectRegistry;

// The name by which diagnostics show the class of an object: the full dotted name it is
// registered under when the registry has its exact C++ type, else its demangled C++ name.
std::string qualifiedClassName(std::type_index type, const ReflectRegistry* registry = nullptr);

}  // namespace lumi
