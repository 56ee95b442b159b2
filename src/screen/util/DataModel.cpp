// Values, names, evaluation and substitution of the data model.

#include "screen/util/DataModel.h"

#include <algorithm>
#include <cmath>

#include "platform/error/Error.h"
#include "platform/value/NumberText.h"
#include "platform/value/Object.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/DataModelCaches.h"
#include "screen/util/DataModelScope.h"
#include "server/dataModel/IDataModel.h"

namespace lumi {

DataModel::DataModel(ITargetResolver* view, const ReflectRegistry& registry)
    : resolver_(view), registry_(registry), serialization_(false, true, true) {
    // The hooks hold this object's address, so fields the mapper fills from text are read against
    // the live maps.
    serialization_.convertStringToNumber = [this](std::string_view text) { return numberHook(text); };
    serialization_.stringFilter = [this](std::string_view text) { return stringHook(text); };
    // Expressions can call the data model's operations from the start, as the tokenizer reads
    // a call only where the context has a member of that name.
    evaluator_.context = this;
}

DataModel::~DataModel() = default;

// --- names and maps -------------------------------------------------------------------------

void DataModel::ensureMaps() {
    // Each map is tested on its own, since contextSubstitution can install a braced map while
    // there is no plain one yet.
    if (!braced_) braced_ = std::make_shared<ContextMap>();
    if (!plain_) plain_ = std::make_shared<ContextMap>();
}

// Drops the first and last characters of a name that opens with a brace: "{hp}" gives "hp", and a
// lone "{" gives empty text. Other names return before the shared cache is consulted.
std::string DataModel::plainName(std::string_view name) const {
    if (name.empty() || name.front() != '{') return std::string(name);
    auto& cache = DataModelCaches::shared().plain;
    const std::string key(name);
    if (auto hit = cache.getItem(key)) return *hit;
    std::string plain = name.size() >= 2 ? std::string(name.substr(1, name.size() - 2)) : std::string();
    cache.putItem(key, plain);
    return plain;
}

std::string DataModel::bracedName(std::string_view name) const {
    if (!name.empty() && name.front() == '{') return std::string(name);
    auto& cache = DataModelCaches::shared().braced;
    const std::string key(name);
    if (auto hit = cache.getItem(key)) return *hit;
    std::string braced = "{" + key + "}";
    cache.putItem(key, braced);
    return braced;
}

void DataModel::store(std::string_view name, const Value& value) {
    ensureMaps();
    (*plain_)[plainName(name)] = value;
    (*braced_)[bracedName(name)] = value;
}

void DataModel::initialize(const Value& context) {
    ensureMaps();
    if (auto object = context.asObject()) {
        // The plain key is not stripped here as store would do: a member "{hp}" stays "{hp}" in
        // the plain map.
        for (const auto& [key, value] : object->members()) {
            (*plain_)[key.str()] = value;
            (*braced_)[bracedName(key)] = value;
        }
    }
    evaluator_.context = this;
}

void DataModel::initializeContext() {
    // New maps are made instead of clearing the old ones, so whoever holds a map from getVariables
    // or context keeps its former contents but no longer sees changes.
    braced_ = std::make_shared<ContextMap>();
    plain_ = std::make_shared<ContextMap>();
}

std::shared_ptr<ContextMap> DataModel::getVariables() {
    ensureMaps();
    return plain_;
}

std::shared_ptr<ContextMap> DataModel::context() {
    ensureMaps();
    return braced_;
}

std::optional<Value> DataModel::tagValue(std::string_view name) const {
    // No result means that tags are not in use, which differs from false, the answer for a name
    // that is not a tag.
    if (!tags_) return std::nullopt;
    return Value(std::find(tags_->begin(), tags_->end(), name) != tags_->end());
}

void DataModel::setContextTags(std::optional<std::vector<std::string>> tags) { tags_ = std::move(tags); }

Value DataModel::getContextValue(std::string_view name) const {
    if (plain_) {
        // A stored entry wins over a tag of the same name, even when the stored value is null.
        if (auto it = plain_->find(name); it != plain_->end()) return it->second;
    }
    if (auto tag = tagValue(name)) return *tag;
    return Value();
}

// --- storing and firing ---------------------------------------------------------------------

Value DataModel::setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks) {
    // A trigger or binding may set further values and so re-enter this method; the depth count
    // stops a cycle among them from recursing without end.
    const FiringDepth depth(firingDepth_, kMaxFiringDepth);
    ensureMaps();
    // The old value is copied before store overwrites it. Substitution also runs before store, so
    // a text that mentions its own variable reads the previous value.
    const Value old = getContextValue(name);
    const Value stored = value.isString() ? substitute(*value.asString()) : value;
    store(name, stored);
    if (bAlwaysAllowChecks || !EvalValues::looseEquals(stored, old)) {
        // The new value is already stored, so bound expressions read it, and bindings go first so
        // that trigger callbacks find the bound fields updated.
        fireBindings(name);
        fireTriggers(name);
    }
    return stored;
}

Value DataModel::setVariable(std::string_view name, const Value& value) { return setContextValue(name, value); }

void DataModel::setContextValues(const Value& values) {
    auto object = values.asObject();
    if (!object) return;
    // A copy, as a trigger may change the object while it is walked.
    const auto members = object->members();
    for (const auto& [key, value] : members) setContextValue(key, value);
}

void DataModel::broadcastContextValue(std::string_view name) {
    const FiringDepth depth(firingDepth_, kMaxFiringDepth);
    // Storing directly, not through setContextValue, keeps the default 1 from firing bindings or
    // firing the triggers twice.
    if (getContextValue(name).isNullish()) store(name, Value(1));
    fireTriggers(name);
}

// --- evaluation -----------------------------------------------------------------------------

Value DataModel::evaluate(const Value& value) {
    auto text = value.asString();
    if (!text) return value;
    const std::string_view t = *text;
    if (t.starts_with('{')) return resolveReference(t);
    if (t.starts_with('(')) return evaluateExpression(t);
    if (t.starts_with("@(")) return evaluateBound(t.substr(1));
    // The first percent sign must also be the last character: "50%" gives 0.5, while "5%0%" stays
    // text.
    const std::size_t percent = t.find('%');
    if (percent != std::string_view::npos && percent + 1 == t.size()) {
        const double number = NumberText::parse(t.substr(0, percent));
        if (!std::isnan(number)) return Value(number / 100);
    }
    return value;
}

Value DataModel::evaluateExpression(std::string_view expression) {
    auto it = parsed_.find(expression);
    if (it == parsed_.end()) {
        // Parsing and conversion to postfix happen once per expression text. If either throws,
        // nothing is cached and the next call tries again.
        TokenList postfix = evaluator_.converter.convert(evaluator_.simpleParser.parse(expression, &evaluator_));
        it = parsed_.emplace(std::string(expression), std::move(postfix)).first;
    }
    // The list stays where it is: entries are never removed while the model lives.
    const TokenList& postfix = it->second;
    // Evaluation can come back here through a nested expression and add entries, which may
    // invalidate iterators but not this reference.
    return evaluator_.calculator.eval(postfix, evaluator_);
}

Value DataModel::evaluateBound(std::string_view bound) {
    // The expression is marked as in progress only while it is evaluated; the guard ends that on
    // an exception too.
    const Restore<std::optional<std::string>> restore(bound_, std::string(bound));
    return evaluateExpression(bound);
}

Value DataModel::lookup(std::string_view name) {
    // A quoted name is a literal: 'abc' gives the text abc, and a lone quote gives empty text.
    if (!name.empty() && (name.front() == '\'' || name.front() == '"'))
        return Value(name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string_view());
    return resolveReference(name);
}

// --- substitution ---------------------------------------------------------------------------

Value DataModel::substitute(std::string_view text) {
    // Everything from the first parenthesis to the end is one expression, and the part before it
    // is kept literally: "HP: (1+2)" gives "HP: 3", and braces in that prefix are not replaced.
    if (const std::size_t p = text.find('('); p != std::string_view::npos) {
        if (p == 0) return evaluateExpression(text);
        return Value(std::string(text.substr(0, p)) + EvalValues::toText(evaluateExpression(text.substr(p))));
    }
    std::string out;
    std::string_view rest = text;
    bool whole = true;
    while (true) {
        const std::size_t p = rest.find('{');
        if (p == std::string_view::npos) break;
        const std::size_t q = rest.find('}', p);
        // A "{" that nothing closes is kept as it stands, with the rest of the text.
        if (q == std::string_view::npos) break;
        // A text that is one single reference keeps the value's own type, so a number stays a
        // number; mixed with other text it becomes text.
        if (whole && p == 0 && q + 1 == rest.size()) return resolveReference(rest);
        whole = false;
        out += rest.substr(0, p);
        out += EvalValues::toText(resolveReference(rest.substr(p, q + 1 - p)));
        rest = rest.substr(q + 1);
    }
    if (whole) return Value(text);
    out += rest;
    return Value(std::move(out));
}

// Looks names up in the braced map alone, without resolveReference, so dotted references such as
// "{a.b}" and expressions stay as written.
std::string DataModel::replaceBracedNames(std::string_view text) const {
    auto isNameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            while (j < text.size() && isNameChar(text[j])) ++j;
            // At least one name character and a closing brace are required, so "{}" is copied
            // unchanged.
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                const std::string_view token = text.substr(i, j + 1 - i);
                const Value* value = nullptr;
                if (braced_) {
                    if (auto it = braced_->find(token); it != braced_->end()) value = &it->second;
                }
                out += value && !value->isNullish() ? EvalValues::toText(*value) : std::string(token);
                i = j + 1;
                continue;
            }
        }
        // Only one character is copied after a failed match, so scanning resumes right behind it:
        // in "{{hp}" the second brace still starts a reference.
        out += text[i++];
    }
    return out;
}

std::string DataModel::contextSubstitution(std::string_view text, std::shared_ptr<ContextMap> values) {
    // The given map stays in place after the call, so later stores write into the caller's map;
    // the plain map is not touched.
    braced_ = values ? std::move(values) : std::make_shared<ContextMap>();
    return replaceBracedNames(text);
}

// --- the object mapper's hooks --------------------------------------------------------------

double DataModel::numberHook(std::string_view text) {
    if (text.starts_with('{')) {
        const Value v = resolveReference(text);
        // A reference without a value becomes not a number here, without relying on how toNumber
        // treats null.
        return v.isNullish() ? std::nan("") : EvalValues::toNumber(v);
    }
    if (text.starts_with('(')) return EvalValues::toNumber(evaluateExpression(text));
    if (text.starts_with("@(")) return EvalValues::toNumber(evaluateBound(text.substr(1)));
    // Percentages get no special handling here, unlike in evaluate.
    return NumberText::parse(text);
}

std::string DataModel::stringHook(std::string_view text) {
    // Only the bound form is evaluated; a text that begins with a bare parenthesis stays text,
    // unlike in substitute.
    if (text.starts_with("@(")) return EvalValues::toText(evaluateBound(text.substr(1)));
    return replaceBracedNames(text);
}

}  // namespace lumi
