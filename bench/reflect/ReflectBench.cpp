// Layout building by name: creating 10,000 quads by class name and setting ten properties on
// each by name (with values as a layout file gives them), beside RTTR, the run-time reflection
// library a C++ developer would reach for, on the same class and the same work. Then the cost
// of finding a property by name, with the allocations it makes (there should be none).
#include <benchmark/benchmark.h>
#include <rttr/registration>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/reflect/AllocationCounter.h"
#include "platform/display/DisplayClasses.h"
#include "platform/display/Quad.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/TextureClasses.h"

using namespace lumi;

namespace {

// Objects made in one iteration, and also the item count reported for it.
constexpr int kElements = 10000;
// Both creation benchmarks pair these names with their values by index, so a change in order or
// number here has to be made in both value lists too.
const char* const kNames[] = {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "pivotX", "pivotY", "visible", "color"};

const ReflectRegistry& registry() {
    // Built on the first call and never deleted, so references to it stay valid until the program
    // ends. The benchmarks call this before their loops, which keeps registration out of the
    // timing.
    static const ReflectRegistry* r = [] {
        auto* made = new ReflectRegistry;
        registerDisplayClasses(*made);
        registerTextureClasses(*made);
        registerGeometryClasses(*made);
        return made;
    }();
    return *r;
}

// RTTR sees the properties as members of Quad (a member of a base converts to one of the class).
template <typename R, typename B>
auto onQuad(R (B::*getter)() const) {
    return static_cast<R (Quad::*)() const>(getter);
}
// Chosen for members that return void and take one argument; the overload above takes const
// members without arguments.
template <typename A, typename B>
auto onQuad(void (B::*setter)(A)) {
    return static_cast<void (Quad::*)(A)>(setter);
}

}  // namespace

// Runs during static initialisation, before main, so the type can be found by name once a
// benchmark starts. The class name is the one the registry benchmark uses, and objects are created
// as shared pointers. The color accessors need no onQuad, being named through Quad itself.
RTTR_REGISTRATION {
    rttr::registration::class_<Quad>("scene.display.Quad")
        .constructor<double, double>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("x", onQuad(&DisplayObject::x), onQuad(&DisplayObject::setX))
        .property("y", onQuad(&DisplayObject::y), onQuad(&DisplayObject::setY))
        .property("scaleX", onQuad(&DisplayObject::scaleX), onQuad(&DisplayObject::setScaleX))
        .property("scaleY", onQuad(&DisplayObject::scaleY), onQuad(&DisplayObject::setScaleY))
        .property("rotation", onQuad(&DisplayObject::rotation), onQuad(&DisplayObject::setRotation))
        .property("alpha", onQuad(&DisplayObject::alpha), onQuad(&DisplayObject::setAlpha))
        .property("pivotX", onQuad(&DisplayObject::pivotX), onQuad(&DisplayObject::setPivotX))
        .property("pivotY", onQuad(&DisplayObject::pivotY), onQuad(&DisplayObject::setPivotY))
        .property("visible", onQuad(&DisplayObject::visible), onQuad(&DisplayObject::setVisible))
        .property("color", &Quad::color, &Quad::setColor);
}

namespace {

// Creates each quad by class name, then sets ten properties by name. The vector is allocated once,
// so from the second iteration on each assignment also replaces the quad made the time before,
// inside the timing.
void reflect_create_and_set_by_name(benchmark::State& state) {
    const ReflectRegistry& r = registry();
    const std::vector<Value> args{100, 50};
    const std::vector<Value> values{10, 20, 1.5, 1.5, 0.5, 0.8, 5, 5, true, 0xFF0000};
    std::vector<Value> made(kElements);
    for (auto _ : state) {
        for (Value& element : made) {
            element = r.create(kLayoutElements, "scene.display.Quad", args).value();
            for (std::size_t i = 0; i < values.size(); ++i) r.setProperty(element, kNames[i], values[i]);
        }
        benchmark::DoNotOptimize(made.data());
    }
    // Counts quads, not property writes: one iteration is 10,000 items but 100,000 calls of
    // setProperty.
    state.SetItemsProcessed(state.iterations() * kElements);
}

void rttr_create_and_set_by_name(benchmark::State& state) {
    // The type is looked up once, outside the loop, whereas the registry benchmark passes the
    // class name for every quad.
    const rttr::type type = rttr::type::get_by_name("scene.display.Quad");
    // The same numbers as in the registry benchmark, written here as doubles, a bool and a
    // uint32_t to suit RTTR's typed variants.
    const std::vector<rttr::variant> values{10.0, 20.0, 1.5, 1.5, 0.5, 0.8, 5.0, 5.0, true, uint32_t{0xFF0000}};
    std::vector<rttr::variant> made(kElements);
    for (auto _ : state) {
        for (rttr::variant& element : made) {
            element = type.create({100.0, 50.0});
            // The property is searched for again on every write, so the lookup by name is part of
            // the measured work.
            for (std::size_t i = 0; i < values.size(); ++i) type.get_property(kNames[i]).set_value(element, values[i]);
        }
        benchmark::DoNotOptimize(made.data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

void reflect_property_lookup(benchmark::State& state) {
    const ReflectRegistry& r = registry();
    const Value quad = r.create(kLayoutElements, "scene.display.Quad", {1, 1}).value();
    r.findProperty(quad, "x");  // the first lookup joins the class's tables once
    uint64_t lookups = 0;
    // Taken after the first lookup, so what that one allocates to join the tables is not counted.
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        for (const char* name : kNames) benchmark::DoNotOptimize(r.findProperty(quad, name));
        lookups += std::size(kNames);
    }
    // The counter covers the whole program. With 1,000 iterations there are 10,000 lookups, so 50
    // allocations would show as 0.005.
    state.counters["allocations_per_lookup"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(lookups);
    state.SetItemsProcessed(static_cast<int64_t>(lookups));
}

// Looks properties up on the type alone, so no quad is created. There is no lookup ahead of the
// count here, so anything the first one allocates is included.
void rttr_property_lookup(benchmark::State& state) {
    const rttr::type type = rttr::type::get_by_name("scene.display.Quad");
    uint64_t lookups = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        for (const char* name : kNames) benchmark::DoNotOptimize(type.get_property(name));
        lookups += std::size(kNames);
    }
    state.counters["allocations_per_lookup"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(lookups);
    state.SetItemsProcessed(static_cast<int64_t>(lookups));
}

}  // namespace

// An iteration here handles 10,000 quads, hence milliseconds; the lookup cases keep the default
// nanoseconds.
BENCHMARK(reflect_create_and_set_by_name)->Unit(benchmark::kMillisecond);
BENCHMARK(rttr_create_and_set_by_name)->Unit(benchmark::kMillisecond);
BENCHMARK(reflect_property_lookup);
BENCHMARK(rttr_property_lookup);

BENCHMARK_MAIN();
