/*
 * Picks a readable name for a C++ type, trying the registry first and the ABI's demangler second.
 */
#include "platform/reflect/QualifiedClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/reflect/ReflectRegistry.h"

namespace lumi {

std::string qualifiedClassName(std::type_index type, const ReflectRegistry* registry) {
    if (registry) {
        if (const ReflectClass* cls = registry->findClass(type)) return cls->name();
    }
    int status = 0;
    // The demangler allocates its text with malloc, hence free as the deleter. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace lumi
