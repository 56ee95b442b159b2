#include "core/record/ClassValue.h"

#include <map>
#include <memory>

namespace lumi {

Value ClassValue::of(const ClassInfo& cls) {
    // Class descriptions live for the whole run, so their values may too.
    static std::map<const ClassInfo*, std::shared_ptr<ClassValue>> values;
    auto& slot = values[&cls];
    if (!slot) slot = std::make_shared<ClassValue>(cls);
    return Value(slot);
}

}  // namespace lumi
