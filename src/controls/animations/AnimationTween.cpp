/*
 * Parses an animation definition into fields, settings and children. The constructor accepts
 * another definition, a JSON text or an object, and the last two end in parse(), which works by
 * subtraction on a deep copy: each known key is taken out, and what remains becomes the settings.
 * The order of those steps therefore matters, and evaluator_ must be set before them. childFrom()
 * builds the children and comes back to the constructor for nested tweens. getTarget() later joins
 * the parsed target names to a source.
 */
#include "controls/animations/AnimationTween.h"

#include <cmath>

#include "controls/animations/AnimationFunction.h"
#include "controls/animations/AnimationLabel.h"
#include "controls/animations/AnimationSound.h"
#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/util/IEvaluator.h"
#include "screen/view/ScreenServices.h"

namespace lumi {
namespace {

// Plain objects and lists copied all the way down; everything else is a value already.
Value deepCopy(const Value& v) {
    // The class name and the order of the members are kept. The recursion enters each nested
    // container, so a definition must not contain itself.
    if (const auto object = v.asObject()) {
        auto copy = Object::withCapacity(object->size(), object->className);
        for (const auto& [key, member] : object->members()) copy->append(key, deepCopy(member));
        return Value(copy);
    }
    if (const auto list = v.asArray()) {
        auto copy = Array::withCapacity(list->size());
        for (const Value& item : list->dense) copy->push(deepCopy(item));
        return Value(copy);
    }
    return v;
}

// Takes a key out of the object; undefined when it is absent.
Value take(Object& object, std::string_view key) {
    const Value* found = object.find(key);
    if (!found) return Value();
    // Copied before the removal, because found points into the object.
    Value out = *found;
    object.remove(key);
    return out;
}

Value evaluatedOnce(const Value& v, IEvaluator* evaluator) {
    // Every text goes to the evaluator here, not just those beginning with "(". Without an
    // evaluator a text such as "0.5" is left for numberOr() to convert.
    return evaluator && v.isString() ? evaluator->evaluate(v) : v;
}

// A number of seconds or a factor; a value that is no finite number keeps the default.
double numberOr(const Value& v, double fallback) {
    const double n = Coercion::toNumber(v);
    return std::isfinite(n) ? n : fallback;
}

bool isKind(std::string_view kind) {
    return kind == AnimationTween::TWEEN || kind == AnimationTween::TWEEN_PLUS || kind == AnimationTween::TIMELINE ||
           kind == AnimationTween::TIMELINE_PLUS || kind == AnimationTween::PAUSE;
}

// A null or undefined value becomes an empty text instead of being converted to a word.
std::string textOf(const Value& v) { return v.isNullish() ? std::string() : Coercion::toText(v); }

// A start or end values object as given; anything else given there counts as no values.
Value valuesObject(const Value& v) { return v.asObject() ? v : Value(Object::make()); }

}  // namespace

// The table is built at the first call and shared afterwards. The children, the stop flag and the
// evaluator are not among its fields.
const ClassInfo& AnimationTween::classInfo() {
    static const ClassInfo info = RecordClass<AnimationTween>("animation.AnimationTween")
                                      .field("type", &AnimationTween::type)
                                      .field("name", &AnimationTween::name)
                                      .field("data", &AnimationTween::data)
                                      .field("from", &AnimationTween::from)
                                      .field("to", &AnimationTween::to)
                                      .field("align", &AnimationTween::align)
                                      .field("stagger", &AnimationTween::stagger)
                                      .field("timeScale", &AnimationTween::timeScale)
                                      .field("duration", &AnimationTween::duration)
                                      .field("target", &AnimationTween::target)
                                      .field("position", &AnimationTween::position)
                                      .build();
    return info;
}

AnimationTween::AnimationTween(const Value& definition, IEvaluator* evaluator) : evaluator_(evaluator) {
    // Tested first, since this form needs no parsing. The assignment copies the other definition's
    // evaluator as well, so the evaluator argument has no effect here.
    if (const auto other = definition.asHost<AnimationTween>()) {
        *this = AnimationTween(*other);
        return;
    }
    if (const auto text = definition.asString()) {
        const json::ParseResult parsed = json::parse(*text);
        if (!parsed.ok()) throw Error("Animation definition is not JSON: " + parsed.error->message);
        // JSON that is valid but not an object, such as a list, is refused by parse().
        parse(parsed.value);
        return;
    }
    parse(definition);
}

void AnimationTween::parse(const Value& given) {
    if (!given.asObject()) throw Error("Animation data entry missing 'tweenType' or '_type'");
    const Value copy = deepCopy(given);
    // definition refers to the same object that copy holds, so each key removed below is gone from
    // copy too when it becomes a child or the settings.
    Object& definition = *copy.asObject();
    definition.remove("when");
    // Must run before the leftovers are stored, or duration, target and the other fields would
    // also turn up among the settings.
    takeFields(definition);

    const Value* fromValues = definition.find("from");
    // Presence of the key decides, not its value: "from": null still counts as given and yields an
    // empty values object. The answer is kept as a bool because take() removes the entry.
    const bool hasFrom = fromValues != nullptr;
    if (hasFrom) from = valuesObject(take(definition, "from"));
    const bool hasTo = definition.find("to") != nullptr;
    if (hasTo) to = valuesObject(take(definition, "to"));

    // A "tweens" value that is not a list is dropped, and entries that are not objects are
    // skipped. A faulty nested definition throws and stops the whole parse.
    if (const Value children = take(definition, "tweens"); const auto list = children.asArray()) {
        for (const Value& entry : list->dense) {
            if (auto child = childFrom(entry)) tweens.push_back(std::move(child));
        }
    }

    const Value tweenType = take(definition, "tweenType");
    const Value classType = definition.get("_type");
    // "tweenType" wins over "_type" when both are present.
    if (!tweenType.isUndefined()) {
        type = Coercion::toText(tweenType);
    } else if (!classType.isUndefined() && !Coercion::toText(classType).empty()) {
        type = Coercion::toText(classType);
    } else {
        const bool entry = definition.has("label") || definition.has("function") || definition.has("soundId");
        if (!entry) throw Error("Animation data entry missing 'tweenType' or '_type'");
        // takeFields() has already removed "target", so {"function": "stop", "target": "logo"}
        // keeps "logo" on the definition and leaves the child without a target;
        // AnimationFunction::call() then falls back to the definition target passed to it. One of
        // the three keys is present, so childFrom() cannot come back here through the constructor.
        tweens.push_back(childFrom(copy));
        type = TIMELINE;
    }
    if (!isKind(type)) throw Error("Unknown tween type (case-sensitive): " + type);
    // Removed now that the kind is known, so that it does not become a setting.
    definition.remove("_type");

    if (!hasFrom && !hasTo) {
        data = copy;
        return;
    }
    // Keys beside "from" and "to" join the end values, or the start values without end values.
    Object& values = *(hasTo ? to : from).asObject();
    // {"to": {"x": 100}, "delay": 2} ends with the end values {x: 100, delay: 2}. An outer key
    // replaces an inner one of the same name, and with both objects given the start values receive
    // none of these keys.
    for (const auto& [key, value] : definition.members()) values.set(key.view(), value);
}

// An absent key leaves the field's default, while a present one is removed from the definition
// even when its value is unusable.
void AnimationTween::takeFields(Object& definition) {
    if (Value v = take(definition, "duration"); !v.isUndefined()) duration = numberOr(evaluatedOnce(v, evaluator_), 1);
    if (Value v = take(definition, "target"); !v.isUndefined()) target = v;
    if (Value v = take(definition, "name"); !v.isUndefined()) name = textOf(v);
    if (Value v = take(definition, "align"); !v.isUndefined()) align = textOf(v);
    // Kept as a Value rather than a number, because a relative position such as "+=0.5" is text.
    if (Value v = take(definition, "position"); !v.isUndefined()) position = evaluatedOnce(v, evaluator_);
    if (Value v = take(definition, "stagger"); !v.isUndefined()) stagger = numberOr(evaluatedOnce(v, evaluator_), 0);
    if (Value v = take(definition, "timeScale"); !v.isUndefined()) timeScale = numberOr(evaluatedOnce(v, evaluator_), 1);
    if (Value v = take(definition, "stopCurrent"); !v.isUndefined()) stopCurrent_ = Coercion::toBoolean(v);
}

// The first matching key decides the kind of child: an entry with both "label" and "function"
// becomes a label. The entry is read and not changed, which matters when it is the definition's
// own object that also becomes the settings.
std::shared_ptr<AnimationData> AnimationTween::childFrom(const Value& entry) const {
    const auto object = entry.asObject();
    if (!object) return nullptr;
    if (object->has("label")) {
        auto label = std::make_shared<AnimationLabel>();
        label->name = textOf(object->get("label"));
        label->time = numberOr(object->get("time"), 0);
        return label;
    }
    if (object->has("function")) {
        auto call = std::make_shared<AnimationFunction>();
        // Left undefined when absent, which makes the call use the definition's target.
        call->target = object->get("target");
        call->func = textOf(object->get("function"));
        if (const auto list = object->get("params").asArray()) {
            for (const Value& p : list->dense) call->params.push_back(p);
        }
        call->delay = numberOr(object->get("delay"), 0);
        // The empty list is a marker: its presence turns on early evaluation, and
        // AnimationFunction::make() replaces it with the real values.
        if (Coercion::toBoolean(object->get("earlyEval"))) call->evalParams = ValueList{};
        call->evaluator = evaluator_;
        return call;
    }
    if (object->has("soundId")) {
        auto sound = std::make_shared<AnimationSound>();
        sound->soundManagerId = textOf(object->get("soundManagerId"));
        sound->soundId = textOf(object->get("soundId"));
        sound->stop = Coercion::toBoolean(object->get("stop"));
        sound->delay = numberOr(object->get("delay"), 0);
        sound->evaluator = evaluator_;
        return sound;
    }
    // The nested definition inherits this evaluator. None of the three entry keys is present at
    // this point, so without a "tweenType" or "_type" it throws.
    return std::make_shared<AnimationTween>(entry, evaluator_);
}

AnimationTargets AnimationTween::getTarget(const AnimationTarget& targets, const Value& given) const {
    // Held in a local so that the registry stays alive while the raw pointer is in use.
    const auto registry = ScreenServices::registry();
    return AnimationTargets::resolve(targets, given.isNullish() ? target : given, registry.get());
}

}  // namespace lumi
