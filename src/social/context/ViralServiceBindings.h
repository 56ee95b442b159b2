#pragma once

namespace lumi {

class Injector;

// Binds the viral services: "FacebookViralService" and "NullViralService" as named single
// instances of IViralService, and IViralService itself to one selector holding both, so that
// the first use of the interface makes the selector and both services (the guest service
// current).
void bindViralServices(Injector& injector);

}  // namespace lumi
