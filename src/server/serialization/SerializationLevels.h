#pragma once

// The scoped helpers of Serialization's walks, shared by its source files.

#include <string>

#include "platform/error/Error.h"
#include "server/serialization/MapperValues.h"
#include "server/serialization/Serialization.h"

namespace lumi {

// One level of the kept stack for the time of a copyFields or toObject call; it leaves
// however the call ends.
class Serialization::Level {
public:
    Level(Serialization& s, const Value& from, const Value& to) : s_(s) {
        if (!s.maintainStack_) return;
        if (s.stack_.size() <= s.stackDepth_) s.stack_.push_back(std::make_shared<SerializationStackEntry>());
        entry_ = s.stack_[s.stackDepth_];
        entry_->fromObject = from;
        entry_->toObject = to;
        entry_->fieldKey = Value();
        ++s.stackDepth_;
    }
    ~Level() {
        if (entry_) --s_.stackDepth_;
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // The index, key or field name about to be written at this level.
    void key(const Value& k) {
        if (entry_) entry_->fieldKey = k;
    }

private:
    Serialization& s_;
    std::shared_ptr<SerializationStackEntry> entry_;
};

// The source being walked, on the path from the top of the call: a source already on the
// path (a value that contains itself) or a path deeper than kMaxDepth is an error of that
// value.
class Serialization::PathGuard {
public:
    PathGuard(Serialization& s, const Value& v) : s_(s) {
        if (s.path_.size() >= kMaxDepth)
            throw Error("Serialization: the value nests deeper than " + std::to_string(kMaxDepth) + " levels", 0, "RangeError");
        const void* id = v.identity();
        if (id) {
            for (const void* open : s.path_)
                if (open == id) throw Error("Serialization: " + mapper::describe(v) + " contains itself", 0, "RangeError");
        }
        s.path_.push_back(id);
    }
    ~PathGuard() { s_.path_.pop_back(); }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    Serialization& s_;
};

// A field's package at the front of the default packages for the time of a fill; taken off
// however the fill ends.
class Serialization::PackageFront {
public:
    PackageFront(Serialization& s, const std::string* prefix) : s_(s), active_(prefix != nullptr) {
        if (active_) s.defaultPackages_.insert(s.defaultPackages_.begin(), *prefix);
    }
    ~PackageFront() {
        if (active_) s_.defaultPackages_.erase(s_.defaultPackages_.begin());
    }
    PackageFront(const PackageFront&) = delete;
    PackageFront& operator=(const PackageFront&) = delete;

private:
    Serialization& s_;
    bool active_;
};

}  // namespace lumi
