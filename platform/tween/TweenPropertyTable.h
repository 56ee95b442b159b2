#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/tween/TweenAccessor.h"
#include "platform/tween/Tweenable.h"

namespace lumi {

// A table of the tweenable properties of a class T: each a name, a getter and a setter. It
// serves two ways:
// - as the accessor of objects that know nothing of tweens (TweenTarget(object, table));
// - as the body of a Tweenable class, in three one-line overrides:
//
//   static const TweenPropertyTable<Sprite>& table() {
//       static const TweenPropertyTable<Sprite> t{
//           {"x", [](const Sprite& s) { return s.x; }, [](Sprite& s, double v) { s.x = v; }},
//           {"tint", ..., ..., TweenPropertyKind::Color}};
//       return t;
//   }
//   int tweenPropertyIndex(std::string_view n) const override { return table().indexOf(n); }
//   ...
template <typename T>
class TweenPropertyTable final : public TweenAccessor {
public:
    struct Entry {
        std::string_view name;
        double (*get)(const T&);
        void (*set)(T&, double);
        TweenPropertyKind kind = TweenPropertyKind::Number;
        // For a property only some objects of the class have: whether this one has it. An
        // object without it has no property of that name at all.
        bool (*has)(const T&) = nullptr;
    };

    TweenPropertyTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    int indexOf(std::string_view name) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    bool valid(int index) const { return index >= 0 && static_cast<std::size_t>(index) < entries_.size(); }
    double get(const T& object, int index) const { return valid(index) ? entries_[index].get(object) : 0; }
    void set(T& object, int index, double value) const {
        if (valid(index)) entries_[index].set(object, value);
    }
    TweenPropertyKind kind(int index) const { return valid(index) ? entries_[index].kind : TweenPropertyKind::Number; }

    int indexOf(const void* object, std::string_view name) const override {
        const int i = indexOf(name);
        if (i >= 0 && entries_[i].has && !entries_[i].has(*static_cast<const T*>(object))) return -1;
        return i;
    }
    double get(const void* object, int index) const override { return get(*static_cast<const T*>(object), index); }
    void set(void* object, int index, double value) const override { set(*static_cast<T*>(object), index, value); }
    TweenPropertyKind kind(const void*, int index) const override { return kind(index); }

private:
    std::vector<Entry> entries_;
};

}  // namespace lumi
