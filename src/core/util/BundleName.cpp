/*
 * Refuses a name at its first byte outside the allowed ASCII ranges, so "a.b" fails at the dot.
 */
#include "core/util/BundleName.h"

namespace lumi {

bool BundleName::isSafe(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-') return false;
    }
    return true;
}

}  // namespace lumi
