#include "screen/util/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lumi {

std::string unqualifiedClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                            &std::free);
    const std::string full = status == 0 && plain ? std::string(plain.get()) : std::string(type.name());
    // Template arguments may hold "::" of their own: the class's own scope ends before any "<".
    const std::size_t open = full.find('<');
    const std::size_t scope = full.rfind("::", open == std::string::npos ? std::string::npos : open);
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace lumi
