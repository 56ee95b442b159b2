#pragma once

#include "platform/value/Value.h"

namespace lumi {

class Injector;

// Binds the named "staticDataVersion" that the data-version header and the static-data paths
// read at each use; a version the server wrote as a number is bound as its text.
void mapStaticDataVersion(Injector& injector, const Value& version);

}  // namespace lumi
