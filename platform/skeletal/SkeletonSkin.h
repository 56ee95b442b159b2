#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/skeletal/RegionAttachment.h"

namespace lumi {

// One look of a skeleton: for each slot, the attachments it can show, by attachment name.
class SkeletonSkin {
public:
    explicit SkeletonSkin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void add(int slot, RegionAttachment attachment) {
        std::string key = attachment.name;
        attachments_.insert_or_assign({slot, std::move(key)}, std::move(attachment));
    }
    // None when this skin has no such attachment for the slot.
    const RegionAttachment* find(int slot, std::string_view name) const {
        auto it = attachments_.find(std::pair<int, std::string_view>(slot, name));
        return it == attachments_.end() ? nullptr : &it->second;
    }
    std::size_t size() const { return attachments_.size(); }

private:
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };

    std::string name_;
    std::map<std::pair<int, std::string>, RegionAttachment, Less> attachments_;
};

}  // namespace lumi
