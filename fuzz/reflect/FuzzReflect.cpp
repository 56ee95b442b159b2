// Classes, properties and operations by name, driven by arbitrary data: whatever names,
// arguments and values arrive, every request gives a result and nothing crashes, throws, leaks
// or reads out of bounds. The layout builder's fuzzer sits on top of this one.
//
// The input is JSON: a list of steps, each an object with one of
//   {"create": name, "args": [...]}                    an element in the layout group
//   {"set": property, "value": v, "on": i}             on the i-th created object (default: the last)
//   {"get": property, "on": i}
//   {"call": operation, "args": [...], "on": i}
//   {"kind": class name, "on": i}
//   {"sort": [answers...], "on": i}                    sorts a container's children with a comparison
//                                                      answering from the list (2: throw)
// where a text "$i" among arguments and values stands for the i-th created object and "$texture"
// for a texture. Anything that is no such JSON is used as a class name and a property name.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayClasses.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureClasses.h"
#include "platform/texture/TextureRoot.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

constexpr std::size_t kMaxSteps = 200;
constexpr std::size_t kMaxObjects = 48;

struct Session {
    ReflectRegistry registry;
    Value texture;
    std::vector<Value> made;

    Session() {
        registerDisplayClasses(registry);
        registerTextClasses(registry, std::make_shared<BitmapFontRegistry>());
        registerTextureClasses(registry);
        registerGeometryClasses(registry);
        texture = registry.wrap(std::make_shared<Texture>(std::make_shared<TextureRoot>(8, 8))).value();
    }

    Value resolve(const Value& v) const {
        const auto s = v.asString();
        if (!s || s->empty() || (*s)[0] != '$') return v;
        if (*s == "$texture") return texture;
        const std::size_t i = std::strtoul(std::string(s->substr(1)).c_str(), nullptr, 10);
        return i < made.size() ? made[i] : v;
    }
    std::vector<Value> arguments(const Value& list) const {
        std::vector<Value> out;
        if (auto a = list.asArray())
            for (const Value& e : a->dense) out.push_back(resolve(e));
        return out;
    }
    Value target(const Value& step) const {
        if (made.empty()) return Value();
        const auto i = step["on"].asInteger();
        if (!i) return made.back();
        return *i >= 0 && static_cast<std::size_t>(*i) < made.size() ? made[static_cast<std::size_t>(*i)] : Value();
    }

    void sort(const Value& object, const Value& answers) {
        auto container = registry.cast<DisplayObjectContainer>(object);
        auto list = answers.asArray();
        if (!container || !list || list->empty()) return;
        for (const Value& m : made)
            if (auto child = registry.cast<DisplayObject>(m); child && child != container && !child->parentPointer()) {
                try {
                    container->addChild(child);
                } catch (const std::exception&) {
                    // a container may not hold its own ancestor: the display list says so
                }
            }
        std::size_t calls = 0;
        try {
            container->sortChildren([&](const DisplayObject&, const DisplayObject&) {
                const auto answer = list->at(calls++ % list->size()).asInteger().value_or(0);
                if (answer == 2) throw std::runtime_error("comparison failed");
                return answer == 1;
            });
        } catch (const std::exception&) {
            // a throwing comparison reaches the caller; the children stay as they were
        }
    }

    void step(const Value& s) {
        if (const auto name = s["create"].asString()) {
            const ReflectResult r = registry.create(kLayoutElements, *name, arguments(s["args"]));
            if (r.ok() && made.size() < kMaxObjects) made.push_back(r.value());
        } else if (const auto set = s["set"].asString()) {
            registry.setProperty(target(s), *set, resolve(s["value"]));
        } else if (const auto get = s["get"].asString()) {
            registry.getProperty(target(s), *get);
            registry.propertyKind(registry.classOf(target(s)) ? registry.classOf(target(s))->name() : "", *get);
        } else if (const auto call = s["call"].asString()) {
            registry.callOperation(target(s), *call, arguments(s["args"]));
            registry.hasMember(target(s), *call);
        } else if (const auto kind = s["kind"].asString()) {
            registry.isKindOf(target(s), *kind);
        } else if (!s["sort"].isUndefined()) {
            sort(target(s), s["sort"]);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Session session;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = json::parse(text);
    if (!parsed.ok() || !parsed.value.asArray()) {
        const ReflectResult r = session.registry.create(kLayoutElements, text, {text, Value(text)});
        session.registry.setProperty(session.texture, text, Value(text));
        session.registry.callOperation(r.value(), text);
        return 0;
    }
    std::size_t steps = 0;
    for (const Value& s : parsed.value.asArray()->dense) {
        if (++steps > kMaxSteps) break;
        session.step(s);
    }
    // Whatever happened, every child of every container is still linked to it.
    for (const Value& m : session.made)
        if (auto c = session.registry.cast<DisplayObjectContainer>(m))
            for (const auto& child : c->children())
                if (!child || child->parentPointer() != c.get()) __builtin_trap();
    return 0;
}
