/*
 * Binds a version as text, but undefined or null as it is, so a missing version does not become a
 * word.
 */
#include "server/service/StaticDataVersion.h"

#include "core/record/Coercion.h"
#include "platform/inject/Injector.h"

namespace lumi {

void mapStaticDataVersion(Injector& injector, const Value& version) {
    injector.mapValue("staticDataVersion", version.isNullish() ? version : Value(Coercion::toText(version)));
}

}  // namespace lumi
