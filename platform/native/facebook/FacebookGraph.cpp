/*
 * Checks the method before the parameters and stops at the first fault, so a request wrong in both
 * ways gives one report, about the method.
 */
#include "platform/native/facebook/FacebookGraph.h"

#include <string>

#include "platform/native/common/NativeChannel.h"

namespace lumi {

bool FacebookGraph::check(const NativeChannel& channel, const Value& params, std::string_view method) {
    if (!isMethod(method)) {
        channel.report("graphRequest with a method other than GET, POST and DELETE; nothing is sent");
        return false;
    }
    // Nullish params mean none and pass.
    if (!params.isNullish() && !params.asObject()) {
        channel.report("graphRequest with parameters that are not an object");
        return false;
    }
    return true;
}

}  // namespace lumi
