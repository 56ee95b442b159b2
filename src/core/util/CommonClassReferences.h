#pragma once

#include <vector>

#include "core/util/ClassReference.h"

namespace lumi {

// A fixed list of classes that data creates by name; nothing reads it to create anything. It
// names, for each class, the creator that must find it, so that a test can prove every listed
// class of the libraries built so far is registered where its data looks for it.
class CommonClassReferences {
public:
    static const std::vector<ClassReference>& classes();
};

}  // namespace lumi
