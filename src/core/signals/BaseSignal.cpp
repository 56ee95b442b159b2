/*
 * Turns constructor arguments into a name and value types, and defers dispatches through the
 * application's scheduler. Constructor arguments funnel through parse(), whose types go to
 * DynamicSignal and whose name stays here. A deferred dispatch re-enters the virtual dispatch(),
 * so a subclass's override applies to it too.
 */
#include "core/signals/BaseSignal.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "core/schedule/ProcessManager.h"
#include "platform/error/Error.h"

namespace lumi {
namespace {

// __cxa_demangle allocates its result with malloc, so the text is copied before the free; on
// failure the mangled name is returned.
std::string demangle(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

}  // namespace

BaseSignal::Parsed BaseSignal::parse(std::vector<SignalParam> params) {
    Parsed parsed;
    std::size_t first = 0;
    if (!params.empty() && params.front().isText()) {
        parsed.name = params.front().text();
        first = 1;
    }
    for (std::size_t i = first; i < params.size(); ++i) {
        // For ("spin", int32) the loop starts at 1 and collects one type; a second text throws.
        if (params[i].isText()) {
            throw Error("A signal's value types follow its name; \"" + params[i].text() + "\" is not a value type", 0,
                        "ArgumentError");
        }
        parsed.types.push_back(params[i].type());
    }
    return parsed;
}

BaseSignal::BaseSignal(std::vector<SignalParam> params) : BaseSignal(parse(std::move(params))) {}

BaseSignal::BaseSignal(Parsed parsed) : DynamicSignal(std::move(parsed.types)), name_(std::move(parsed.name)) {}

BaseSignal::~BaseSignal() { *alive_ = false; }

std::string BaseSignal::name() const { return name_ ? *name_ : demangle(typeid(*this).name()); }

void BaseSignal::dispatch(const ValueList& values) { DynamicSignal::dispatch(values); }

void BaseSignal::dispatchAsync(ValueList values) {
    ProcessManager* scheduler = ProcessManager::instance();
    if (!scheduler) throw Error("BaseSignal.dispatchAsync needs the application's ProcessManager; there is none");
    std::weak_ptr<bool> alive = alive_;
    scheduler->delayCallNamed(
        [this, alive, values = std::move(values)] {
            // The flag is checked first because the captured this dangles once the signal is
            // destroyed.
            if (auto a = alive.lock(); a && *a) dispatch(values);
        },
        0, DISPATCH_ASYNC_CALL);
}

}  // namespace lumi
