#pragma once

#include <string>
#include <typeinfo>

namespace lumi {

// The readable name of a class without its namespaces ("LayoutSubView"), as views and
// mediators name themselves in registrations and log lines.
std::string unqualifiedClassName(const std::type_info& type);

}  // namespace lumi
