/*
 * Builds what the data model tests share: a DataModel over a fake screen, two record classes and
 * one registry that knows them. DataModelTest constructs and initializes a fresh model for each
 * test, while the registry is filled once and then reused by the whole process. A test places
 * controls in the screen's map, and the model finds them there by name. The free helpers build
 * callbacks and objects and turn a thrown error into text a test can compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "platform/display/DisplayClasses.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/error/Error.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "platform/value/Object.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelClasses.h"
#include "screen/util/ITargetResolver.h"
#include "server/dataModel/IDataModel.h"
#include "support/RecordingConsole.h"

namespace lumi::test {

// A small data model of the tests' own, of every field kind.
class ReelsModel : public Record, public IDataModel {
    LUMI_RECORD(ReelsModel)
    ReelsModel() { ++constructed; }
    double numReels = 0;
    int rows = 0;
    bool turbo = false;
    std::string someText;
    // Starts as a non-empty text, so a test can tell a field that was never written from one
    // written as "".
    std::string label = "unset";
    Ref<Object> extra;  // an object of no declared element type
    // Static and not reset here, so it runs on from one test to the next; compare it with its
    // value before the step under test, not with a fixed number.
    static inline int constructed = 0;
};

// A record that is no data model, registered where data could name it.
class PlainRecord : public Record {
    LUMI_RECORD(PlainRecord)
    PlainRecord() { ++constructed; }
    double value = 0;
    static inline int constructed = 0;
};

// The description is a local static, built on the first call, so it does not depend on the order
// in which other statics are set up. Its field names are the keys the tests use in their data, as
// in "reelEngine.numReels".
inline const ClassInfo& ReelsModel::classInfo() {
    static const ClassInfo info = RecordClass<ReelsModel>("test.ReelsModel")
                                      .implements(IDataModel::classInfo())
                                      .field("numReels", &ReelsModel::numReels)
                                      .field("rows", &ReelsModel::rows)
                                      .field("turbo", &ReelsModel::turbo)
                                      .field("someText", &ReelsModel::someText)
                                      .field("label", &ReelsModel::label)
                                      .field("extra", &ReelsModel::extra)
                                      .build();
    return info;
}

inline const ClassInfo& PlainRecord::classInfo() {
    static const ClassInfo info = RecordClass<PlainRecord>("test.PlainRecord").field("value", &PlainRecord::value).build();
    return info;
}

// The screen: controls by name.
class FakeScreen : public ITargetResolver {
public:
    // The transparent comparison std::less<> lets find() take a string_view without building a
    // std::string first.
    std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> controls;
    std::shared_ptr<DisplayObject> getControl(std::string_view name, bool, int) override {
        auto it = controls.find(name);
        return it == controls.end() ? nullptr : it->second;
    }
    // Ignores the container and searches the same flat map, so a test cannot use it to tell nested
    // controls apart.
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name, const std::shared_ptr<DisplayObjectContainer>&,
                                                    int) override {
        return getControl(name, false, -1);
    }
};

inline ReflectRegistry& testRegistry() {
    // The lambda runs once, on the first call. The registry is never deleted, so it outlives every
    // test and static that may still refer to it, and the shared ClassRegistry gets the two
    // records a single time.
    static ReflectRegistry* registry = [] {
        auto* r = new ReflectRegistry();
        registerGeometryClasses(*r);
        registerTextureClasses(*r);
        registerDisplayClasses(*r);
        registerDataModelClasses(*r);
        // ReelsModel is put in the kDataModels group and extends IDataModel; PlainRecord below
        // gets neither, which is what sets the two apart for the model.
        r->add(ReflectClassBuilder<ReelsModel>("test.ReelsModel")
                   .group(kDataModels)
                   .extends<IDataModel>()
                   .field("numReels", &ReelsModel::numReels)
                   .field("rows", &ReelsModel::rows)
                   .field("turbo", &ReelsModel::turbo)
                   .field("someText", &ReelsModel::someText)
                   .field("label", &ReelsModel::label));
        r->add(ReflectClassBuilder<PlainRecord>("test.PlainRecord").field("value", &PlainRecord::value));
        ClassRegistry::shared().add<ReelsModel, PlainRecord>();
        return r;
    }();
    return *registry;
}

// Adapts a body that returns nothing: the wrapper passes the arguments on and gives back an
// undefined Value. The body is moved in, but what it captures by reference must outlive the
// callback.
inline std::shared_ptr<FunctionValue> callback(std::function<void(std::span<const Value>)> body) {
    return std::make_shared<FunctionValue>([body = std::move(body)](std::span<const Value> args) {
        body(args);
        return Value();
    });
}

// Gives the message of a std::exception, or "no error" when f returns, so a call that wrongly
// succeeds fails the comparison with a readable text. Anything else thrown passes through.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

inline Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return Value(o);
}

class DataModelTest : public ::testing::Test {
protected:
    DataModelTest() : model(&screen, testRegistry()) { model.initialize(); }

    // Must stay declared before the model: members are built in this order and destroyed in
    // reverse, so the pointer the model receives is good for its whole life.
    FakeScreen screen;
    DataModel model;
};

}  // namespace lumi::test
