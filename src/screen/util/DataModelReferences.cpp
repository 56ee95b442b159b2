// References: the values of names and dotted paths, and what reading them records.

#include <cmath>

#include "core/record/Record.h"
#include "core/util/ViewportUtil.h"
#include "platform/display/DisplayObject.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/reflect/ReflectedObject.h"
#include "platform/value/Object.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelCaches.h"
#include "screen/util/ITargetResolver.h"
#include "server/dataModel/IDataModel.h"

namespace lumi {
namespace {

// Splits "{reels.count}" into "reels" and "count"; either brace is dropped on its own if present.
// Empty parts are kept, so "a..b" gives three segments, and even an empty text gives one.
// resolveDotted relies on that when it reads segments[0].
std::vector<std::string> splitAtDots(std::string_view r) {
    if (r.starts_with('{')) r.remove_prefix(1);
    if (r.ends_with('}')) r.remove_suffix(1);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = r.find('.', start);
        // For the last segment dot is npos, and npos - start is still at least the length that
        // remains, so substr stops at the end of the text.
        segments.emplace_back(r.substr(start, dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return segments;
}

// The returned reference is to the caller's holder, not to the cache entry, so it stays valid when
// the cache is swept or replaced. It must not outlive holder.
const std::vector<std::string>& cachedSegments(std::string_view r, std::vector<std::string>& holder) {
    auto& cache = DataModelCaches::shared().segments;
    const std::string key(r);
    if (auto hit = cache.getItem(key)) {
        holder = std::move(*hit);
    } else {
        holder = splitAtDots(r);
        cache.putItem(key, holder);
    }
    return holder;
}

// What a control stands for under a name it has no property of.
Value derivedValue(const DisplayObject& control, std::string_view name) {
    if (name == "left") return Value(control.x());
    if (name == "top") return Value(control.y());
    if (name == "right") return Value(control.bounds(&control).right());
    if (name == "bottom") return Value(control.bounds(&control).bottom());
    if (name == "scale") return Value(control.scaleX());
    if (name == "pivot") {
        const double width = control.width();
        // The pivot is given as a share of the width: a pivotX of 50 on a control 200 wide reads
        // as 0.25. At width 0 the raw pivotX is returned, which avoids a division by zero.
        return Value(width == 0 ? control.pivotX() : control.pivotX() / width);
    }
    if (name == "groupIndex") return Value(-1);
    return Value();
}

bool isScalar(const Value& v) { return v.isNumber() || v.isString() || v.isBoolean(); }

}  // namespace

// The pointer leads into models_, so it must not be kept across createDataModels, which clears and
// refills that list.
const DataModel::Model* DataModel::findModel(std::string_view id) const {
    for (const Model& m : models_)
        if (m.id == id) return &m;
    return nullptr;
}

std::shared_ptr<IDataModel> DataModel::getDataModel(std::string_view id) const {
    const Model* m = findModel(id);
    return m ? m->model : nullptr;
}

// Undefined when the registry cannot wrap the control. resolveDotted still goes on in that case,
// since it also checks the control itself and can use derivedValue.
Value DataModel::wrapControl(const std::shared_ptr<DisplayObject>& control) const {
    ReflectResult wrapped = registry_.wrap(control);
    return wrapped.ok() ? wrapped.value() : Value();
}

// An empty result means there is no such readable property; a present but undefined value means
// the property exists and gave nothing or could not be read. For records the search starts at the
// object's own class and climbs, so a subclass field hides one of the same name above it.
std::optional<Value> DataModel::readProperty(const Value& object, std::string_view name) const {
    if (object.asHost<ReflectedObject>()) {
        const ReflectProperty* property = registry_.findProperty(object, name);
        if (!property || !property->readable()) return std::nullopt;
        ReflectResult result = registry_.getProperty(object, name);
        return result.ok() ? result.value() : Value();
    }
    if (auto record = object.asHost<Record>()) {
        for (const ClassInfo* cls = &record->reflectedClass(); cls; cls = cls->superclass())
            for (const FieldInfo& field : cls->ownFields())
                if (field.name == name && field.readable && field.get) return field.get(*record);
        return std::nullopt;
    }
    if (auto plain = object.asObject()) {
        if (const Value* member = plain->find(name)) return *member;
        return std::nullopt;
    }
    return std::nullopt;
}

// Notes that the expression in progress depends on this name. A bound expression is stored with
// the outermost object of the mapper's stack as root and the current object and key as the place
// to write. A pending trigger is filed under the name as well, so one whose expression reads a and
// b ends up in both lists.
void DataModel::record(std::string_view name) {
    if (bound_ && serialization_.current()) {
        const auto& stack = serialization_.stack();
        const auto current = serialization_.current();
        BindingInfo binding{stack.front()->toObject, current->toObject, current->fieldKey, *bound_};
        auto& list = nameBindings_[std::string(name)];
        bool known = false;
        // Without this check an expression that reads a name twice would be written twice each
        // time the name fires.
        for (const BindingInfo& b : list) known = known || b.sameAs(binding);
        if (!known) list.push_back(std::move(binding));
    }
    if (pending_) {
        auto& list = triggers_[std::string(name)];
        bool known = false;
        for (const auto& t : list) known = known || (t->func == pending_->func && t->expression == pending_->expression);
        if (!known) list.push_back(pending_);
    }
}

// Does for a control what record does for a name: the current target is kept under the control
// that was read, and updateControlBindings later writes it again.
void DataModel::bindToControl(const std::shared_ptr<DisplayObject>& control) {
    if (!bound_ || !serialization_.current()) return;
    const auto& stack = serialization_.stack();
    const auto current = serialization_.current();
    BindingInfo binding{stack.front()->toObject, current->toObject, current->fieldKey, *bound_};
    ControlBindings* entry = controlEntry(control);
    if (!entry) {
        controlBindings_.push_back({control, {}});
        entry = &controlBindings_.back();
    }
    for (const BindingInfo& b : entry->bindings)
        if (b.sameAs(binding)) return;
    entry->bindings.push_back(std::move(binding));
}

// The braced map is asked first, then the plain one, so context values win over the fixed names
// below. A nullish entry counts as not set and falls through to the next source.
Value DataModel::resolveReference(std::string_view r) {
    if (braced_) {
        if (auto it = braced_->find(r); it != braced_->end() && !it->second.isNullish()) {
            Value v = it->second;
            record(r);
            return v;
        }
    }
    if (plain_) {
        if (auto it = plain_->find(r); it != plain_->end() && !it->second.isNullish()) {
            Value v = it->second;
            record(r);
            return v;
        }
    }
    if (r == "totalScaleX" || r == "totalScaleY") return Value(1);
    if (r == "{layout.width}" || r == "layout.width") return Value(ViewportUtil::layoutWidth());
    if (r == "{layout.height}" || r == "layout.height") return Value(ViewportUtil::layoutHeight());
    if (r == "groupIndex") return Value(-1);
    if (r.find('.') == std::string_view::npos) {
        // An unset name without a dot reads as 0 but is still recorded, so a binding or trigger
        // made before the first value is filed under it.
        record(r);
        return Value(0);
    }
    Value v = resolveDotted(r);
    // Only undefined leads to the tag lookup; a null found on the path is returned as it is.
    if (v.isUndefined()) {
        if (auto tag = tagValue(r)) return *tag;
    }
    return v;
}

// The base is taken as a data model first, then as a control, then as a plain context value. At
// most three segments are read: in "a.b.c.d" the last one has no effect.
Value DataModel::resolveDotted(std::string_view r) {
    std::vector<std::string> holder;
    const std::vector<std::string>& segments = cachedSegments(r, holder);
    const std::string& base = segments[0];
    const std::string& field = segments.size() > 1 ? segments[1] : base;

    Value object;
    std::shared_ptr<DisplayObject> control;
    bool isModel = false;
    if (const Model* m = findModel(base)) {
        // createDataModels leaves reflected undefined when the registry could not wrap the model;
        // the record is then read directly.
        object = m->reflected.isUndefined() ? m->record : m->reflected;
        isModel = true;
    } else if (base == "parent") {
        return Value();
    } else if (resolver_ && (control = resolver_->getControl(base, true))) {
        object = wrapControl(control);
    } else {
        // The base alone is recorded, not the whole path: an expression that reads "player.level"
        // is filed under "player".
        record(base);
        if (plain_) {
            if (auto it = plain_->find(base); it != plain_->end()) {
                const Value& candidate = it->second;
                // A context value is used only if it has the field. Otherwise the result stays
                // undefined and resolveReference goes on to the tags.
                if (!isScalar(candidate) && readProperty(candidate, field)) object = candidate;
            }
        }
    }
    if (object.isUndefined() && !control) return Value();

    Value result;
    std::string_view lastRead = field;
    if (!object.isUndefined()) {
        if (auto property = readProperty(object, field)) {
            result = *property;
            if (segments.size() > 2) {
                lastRead = segments[2];
                if (result.isNullish()) {
                    result = Value();
                } else {
                    auto inner = readProperty(result, segments[2]);
                    result = inner ? *inner : Value();
                }
            }
        }
    }
    if (control) {
        if (result.isUndefined()) result = derivedValue(*control, lastRead);
        // The binding is made even when neither the property nor a derived value was found.
        bindToControl(control);
    }
    // Values of data models leave here as numbers. An unknown field is converted as well, so for a
    // model that was found the tag lookup in resolveReference is not reached.
    if (isModel && !result.isNumber()) result = Value(EvalValues::toNumber(result));
    return result;
}

}  // namespace lumi
