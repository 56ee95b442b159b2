/*
 * Runs a run-time class descriptor as a command or guard, and makes its readable name. The stored
 * functions are empty when the class lacks the matching method, which is what the checks test
 * before calling.
 */
#include "platform/inject/CommandClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/error/Error.h"

namespace lumi {

void CommandClass::execute(Injector& scope) const {
    if (!execute_) throw Error("The class " + name_ + " has no execute() and cannot run as a command", 0, "ArgumentError");
    execute_(scope);
}

bool CommandClass::approve(Injector& scope) const {
    if (!approve_) throw Error("The class " + name_ + " has no approve() and cannot act as a guard", 0, "ArgumentError");
    return approve_(scope);
}

std::string CommandClass::readableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free. For example, N4lumi5ErrorE
    // becomes lumi::Error; if demangling fails, the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(type.name());
}

}  // namespace lumi
