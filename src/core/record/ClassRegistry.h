#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/record/ClassInfo.h"

namespace lumi {

// The by-name table of the classes that data may name: the object mapper, and the other
// creators that build things from names in data, find classes here by full dotted name.
//
// A class is in the table only when something adds it, before the first record is made: a
// class that nothing else in the program refers to would otherwise never be found.
class ClassRegistry {
public:
    ClassRegistry() = default;
    virtual ~ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // Adds the class under its full name. Adding a class again changes nothing; another class
    // under a name already taken is refused with an Error, as one of the two would be lost.
    void add(const ClassInfo& cls);
    template <typename... T>
    void add() {
        (add(T::classInfo()), ...);
    }

    // The class of that full name, or null when none was added under it.
    virtual const ClassInfo* find(std::string_view fullName) const;
    std::size_t size() const { return byName_.size(); }

    // The application's table.
    static ClassRegistry& shared();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, const ClassInfo*, Hash, std::equal_to<>> byName_;
};

}  // namespace lumi
