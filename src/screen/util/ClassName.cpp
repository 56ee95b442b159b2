#include "screen/util/ClassName.h"

#include <typeindex>

#include "platform/reflect/QualifiedClassName.h"

namespace lumi {

std::string unqualifiedClassName(const std::type_info& type) {
    const std::string full = qualifiedClassName(std::type_index(type));
    // Template arguments may hold "::" of their own: the class's own scope ends before any "<".
    const std::size_t open = full.find('<');
    const std::size_t scope = full.rfind("::", open == std::string::npos ? std::string::npos : open);
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace lumi
