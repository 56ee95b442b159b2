/*
 * Turns an escaped exception into a plain record and passes it on. report() has describe() build
 * the record, offers it to the hook and falls back to stderr when there is no hook or the hook
 * throws.
 */
#include "platform/error/UncaughtErrors.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/error/Error.h"

namespace lumi {

std::string UncaughtError::stackTrace() const {
    std::string text = typeName + ": " + message;
    if (!stack.empty()) text += "\n" + stack;
    return text;
}

namespace {

UncaughtErrors::Hook& hook() {
    // Built on first use, so a hook can be set even during another file's static initialisation.
    static UncaughtErrors::Hook h;
    return h;
}

std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so its result is released with free.
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(name);
}

}  // namespace

UncaughtErrors::Hook UncaughtErrors::setHook(Hook h) { return std::exchange(hook(), std::move(h)); }

UncaughtError UncaughtErrors::describe(std::exception_ptr error) {
    UncaughtError out;
    out.exception = error;
    try {
        // Rethrowing recovers the type; error must not be null. The Error clause comes first, as
        // only it copies the id, details and stack.
        std::rethrow_exception(error);
    } catch (const Error& e) {
        out.typeName = e.name();
        out.message = e.what();
        out.errorId = e.errorId();
        out.details = e.details();
        out.stack = e.stack();
    } catch (const std::exception& e) {
        out.typeName = demangle(typeid(e).name());
        out.message = e.what();
    } catch (...) {
        out.typeName = "unknown";
        out.message = "an exception of unknown type";
    }
    return out;
}

void UncaughtErrors::report(std::exception_ptr error) {
    const UncaughtError described = describe(error);
    if (auto& h = hook()) {
        try {
            h(described);
            return;
        } catch (...) {
            // A hook that fails itself must not take the frame loop down with it.
        }
    }
    std::fprintf(stderr, "uncaught %s: %s\n%s", described.typeName.c_str(), described.message.c_str(),
                 described.stack.c_str());
}

}  // namespace lumi
