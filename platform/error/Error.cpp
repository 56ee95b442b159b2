/*
 * Builds the project's exceptions and the readable call stack they carry. The constructor captures
 * the stack at once, and captureStack turns each frame's symbol text into a demangled name where
 * it can.
 */
#include "platform/error/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace lumi {

Error::Error(const std::string& message, int errorId, std::string name, Value details)
    : std::runtime_error(message),
      name_(std::move(name)),
      errorId_(errorId),
      details_(std::move(details)),
      stack_(captureStack(2)) {}

std::string captureStack(int skip) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The strings share one allocation with the array, so a single free releases them all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string out;
    if (!symbols) return out;
    for (int i = skip; i < count; ++i) {
        std::string line = symbols.get()[i];
        // "binary(mangled+0x12) [0x...]": show the demangled function where there is one.
        const auto open = line.find('(');
        const auto plus = line.find('+', open);
        // "app(_Z3foov+0x12)" yields "_Z3foov" and then "foo()"; "app(+0x12)" has no name, so its
        // line stays whole.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            const std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> demangled(
                abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
            if (status == 0 && demangled) line = demangled.get();
            else line = mangled;
        }
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace lumi
