/*
 * Stores registered classes and does the by-name work on their objects: making them, reading and
 * setting properties, and calling operations. A member lookup first runs join, which flattens a
 * class and its bases into tables that stay valid until the next add. An object travels in a host
 * Value whose ReflectedObject carries its class and this registry's serial. Before a member is
 * used, the object pointer is walked through a path of casts to the class that declares it. Bad
 * registrations throw, while failed work on objects comes back as a ReflectResult.
 */
#include "platform/reflect/ReflectRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <limits>

#include "platform/error/Error.h"
#include "platform/reflect/ReflectConversion.h"

namespace lumi {

namespace {

// The layout format's limit: a constructor with more arguments fails and is retried with none.
constexpr std::size_t kMaxConstructorArguments = 9;

// Each registry takes the next number, and ownClass compares it to refuse objects wrapped by
// another registry. Unlike an address, a number does not come round again when a registry is
// destroyed and a new one takes its place in memory.
uint64_t nextSerial = 1;

// "pkg::Name" as "pkg.Name"; none when the name is not of that form.
std::optional<std::string> dottedForm(std::string_view name) {
    const auto colons = name.find("::");
    // Both sides need at least one character, so "::Name" and "pkg::" are turned down.
    if (colons == std::string_view::npos || colons == 0 || colons + 2 >= name.size()) return std::nullopt;
    const std::string_view pkg = name.substr(0, colons), cls = name.substr(colons + 2);
    // The package may contain dots but the class name may not: "scene.graphics::GlowFilter"
    // becomes "scene.graphics.GlowFilter", while "a::b::C" and "a::b.C" give none.
    if (pkg.find(':') != std::string_view::npos || cls.find_first_of(":.") != std::string_view::npos) return std::nullopt;
    std::string out;
    // Two colons become one dot, so the result is one character shorter.
    out.reserve(name.size() - 1);
    out.append(pkg).append(".").append(cls);
    return out;
}

std::string demangle(const char* mangled) {
    int status = 0;
    // The returned buffer is allocated with malloc and belongs to the caller, hence the free
    // below, which also accepts null. When demangling fails, the mangled name is used as it is.
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    std::free(text);
    return out;
}

// The digits do not count the sign bit: 7 signed digits give "-128 to 127" and 8 unsigned digits
// give "0 to 255". The full-width cases are taken from numeric_limits because the shift would
// overflow there. The minimum is written as -max - 1 because negating the minimum's magnitude
// directly would not fit in int64_t.
std::string integerRange(const ReflectType& t) {
    const int d = t.integerDigits;
    if (t.integerSigned) {
        const int64_t max = d >= 63 ? std::numeric_limits<int64_t>::max() : (int64_t{1} << d) - 1;
        return std::to_string(-max - 1) + " to " + std::to_string(max);
    }
    const uint64_t max = d >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << d) - 1;
    return "0 to " + std::to_string(max);
}

// Applies the casts in order, from the object's own class towards a base. With multiple
// inheritance a cast can change the address, and since the pointers are untyped, a skipped or
// swapped step would hand the next one a pointer of the wrong type. An empty path returns the
// pointer unchanged.
void* follow(void* p, const std::vector<void* (*)(void*)>& path) {
    for (auto cast : path) p = cast(p);
    return p;
}

// Keeps error messages short: up to nine values are written out, ten become "10 arguments", and an
// empty list becomes "()".
std::string describeArguments(std::span<const Value> args) {
    if (args.size() > kMaxConstructorArguments) return std::to_string(args.size()) + " arguments";
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += ReflectConversion::describeValue(args[i]);
    }
    return out + ")";
}

const char* exceptionText(const std::exception& e) { return e.what(); }

}  // namespace

ReflectRegistry::ReflectRegistry() : serial_(nextSerial++) {}

ReflectRegistry::~ReflectRegistry() = default;

// All checks come before the first change, so a refused class leaves the registry as it was. Bases
// need not be registered yet; join copes with a missing one and problems reports it.
void ReflectRegistry::add(ReflectClass cls) {
    if (cls.name().empty() || cls.name().find("::") != std::string::npos)
        throw Error("A registered class needs a dotted name: \"" + cls.name() + "\"", 0, "ArgumentError");
    if (byName_.count(cls.name())) throw Error("The class " + cls.name() + " is registered already", 0, "ArgumentError");
    if (const auto it = byType_.find(cls.type()); it != byType_.end())
        throw Error("The C++ type of " + cls.name() + " is registered already, as " + it->second->name(), 0,
                    "ArgumentError");
    // Only the class's own declarations are compared. A name that a base uses for the other sort
    // of member is not noticed here.
    for (const auto& op : cls.ownOperations())
        for (const auto& p : cls.ownProperties())
            if (p.name == op.name)
                throw Error(cls.name() + " declares " + op.name + " as a property and as an operation", 0,
                            "ArgumentError");
    // The class moves to the heap before pointers to it are stored, so its address stays fixed
    // however the containers grow.
    auto owned = std::make_shared<ReflectClass>(std::move(cls));
    ReflectClass* p = owned.get();
    // The keys view into the class's own name, which lives as long as the class.
    byName_.emplace(std::string_view(p->name()), std::move(owned));
    // Short names may repeat across packages; find decides whether one is unambiguous within a
    // group.
    byShortName_[p->shortName()].push_back(p);
    byType_.emplace(p->type(), p);
    classes_.push_back(p);
    // Makes the joined tables of every class stale, not just those of the new one, because the new
    // class may be a base that an earlier class was waiting for.
    ++generation_;
}

const ReflectClass* ReflectRegistry::findClass(std::string_view fullName) const {
    // The name is tried as given first, so a dotted name that is registered needs no new string.
    if (const auto it = byName_.find(fullName); it != byName_.end()) return it->second.get();
    if (const auto dotted = dottedForm(fullName)) {
        if (const auto it = byName_.find(*dotted); it != byName_.end()) return it->second.get();
    }
    return nullptr;
}

const ReflectClass* ReflectRegistry::findClass(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ReflectClass* ReflectRegistry::find(ReflectGroup group, std::string_view name) const {
    // A full name settles the matter: if that class is outside the group, the answer is null and
    // short names are not tried.
    if (const ReflectClass* cls = findClass(name)) return cls->inGroup(group) ? cls : nullptr;
    if (name.find_first_of(".:") != std::string_view::npos) return nullptr;
    const auto it = byShortName_.find(name);
    if (it == byShortName_.end()) return nullptr;
    const ReflectClass* only = nullptr;
    // Ambiguity counts only inside the group. If two packages each have a Button and one of them
    // is in the group, "Button" finds that one; if both are in it, the result is null.
    for (const ReflectClass* cls : it->second) {
        if (!cls->inGroup(group)) continue;
        if (only) return nullptr;  // ambiguous: the full name is needed
        only = cls;
    }
    return only;
}

std::shared_ptr<const ReflectClass> ReflectRegistry::shared(const ReflectClass* cls) const {
    // The pointer has to come from this registry's own lookups, because at throws for a name it
    // does not hold. Returning shared ownership lets a wrapped object hold on to its class
    // independently of the registry.
    return byName_.at(cls->name());
}

// Rebuilds the class's flattened view if a class was added since the last time. Ancestors are
// collected breadth first: if C extends A and B, and both extend Root, the order is C, A, B, Root,
// and Root keeps the path through A. Callers must join before they use ancestors_, kinds_ or the
// joined tables, since slots refer to ancestors by index.
void ReflectRegistry::join(const ReflectClass& cls) const {
    if (cls.joinedAt_ == generation_) return;
    cls.ancestors_.clear();
    cls.joinedProperties_.clear();
    cls.joinedOperations_.clear();
    cls.missingBases_.clear();
    cls.ancestors_.push_back({&cls, {}});
    // Nearest first: the class, its bases, their bases.
    for (std::size_t i = 0; i < cls.ancestors_.size(); ++i) {
        // The list grows while it is being walked, so the class pointer is copied out; a reference
        // to the element could dangle after a push_back.
        const ReflectClass* a = cls.ancestors_[i].cls;
        for (const auto& base : a->bases()) {
            const ReflectClass* b = findClass(base.type);
            if (!b) {
                // An unregistered base is noted and skipped, and its members stay unavailable.
                // Registering it later changes the generation, so the next join picks it up.
                cls.missingBases_.push_back(base.type);
                continue;
            }
            bool seen = false;
            for (const auto& known : cls.ancestors_) seen = seen || known.cls == b;
            if (seen) continue;
            // The path is copied before push_back for the same reason, then extended by the one
            // cast that leads to this base.
            auto path = cls.ancestors_[i].path;
            path.push_back(base.upcast);
            cls.ancestors_.push_back({b, std::move(path)});
        }
    }
    // An exclusion declared by the class or any ancestor hides a type from isKindOf only. The type
    // stays in ancestors_, so its properties and operations still work.
    cls.kinds_.clear();
    for (const auto& candidate : cls.ancestors_) {
        bool excluded = false;
        for (const auto& a : cls.ancestors_)
            for (const auto& type : a.cls->kindExclusions_) excluded = excluded || candidate.cls->type() == type;
        if (!excluded) cls.kinds_.push_back(candidate.cls);
    }
    // Walking from nearest to farthest with try_emplace lets the nearest declaration of a name
    // win. The keys view names held by the registered classes, which stay in place.
    for (std::size_t i = 0; i < cls.ancestors_.size(); ++i) {
        const ReflectClass* a = cls.ancestors_[i].cls;
        for (const auto& p : a->ownProperties())
            cls.joinedProperties_.try_emplace(std::string_view(p.name), ReflectClass::PropertySlot{&p, i});
        for (const auto& op : a->ownOperations()) {
            auto [slot, added] = cls.joinedOperations_.try_emplace(std::string_view(op.name), ReflectClass::OperationSlot{{}, i});
            // Forms declared by the same class are gathered as overloads, while those of a farther
            // ancestor are hidden. If a base has move(number) and the class has move(point), only
            // move(point) can be called on the class.
            if (slot->second.ancestor == i) slot->second.forms.push_back(&op);
        }
    }
    // Marked last, so that an exception during the rebuild leaves the class stale and the next
    // call starts over.
    cls.joinedAt_ = generation_;
}

// Indexes the classes by the type of each direct base, for the descent in wrapPointer. A base link
// without a downcast is left out, so the descent cannot pass through it.
void ReflectRegistry::refreshChildren() const {
    if (childrenAt_ == generation_) return;
    children_.clear();
    for (const ReflectClass* cls : classes_)
        for (const auto& base : cls->bases())
            if (base.downcast) children_[base.type].push_back({cls, base.downcast});
    childrenAt_ = generation_;
}

// Returns the class only for a host value that holds an object wrapped by this registry. The
// holder is written only on success, so callers test the returned class before using it.
const ReflectClass* ReflectRegistry::ownClass(const Value& object, const ReflectedObject** holder) const {
    if (object.kind() != ValueKind::Host) return nullptr;
    const auto host = object.asHost<ReflectedObject>();
    if (!host || host->registrySerial() != serial_) return nullptr;
    *holder = host.get();  // kept alive by `object`
    return &host->reflectClass();
}

const ReflectClass* ReflectRegistry::classOf(const Value& object) const {
    const ReflectedObject* holder = nullptr;
    return ownClass(object, &holder);
}

void* ReflectRegistry::pointerAs(const ReflectedObject& holder, std::type_index type) const {
    const ReflectClass& cls = holder.reflectClass();
    join(cls);
    // The match is on the exact type of a registered ancestor, and the stored path adjusts the
    // address for it. Any other type gives null.
    for (const auto& a : cls.ancestors_)
        if (a.cls->type() == type) return follow(holder.object().get(), a.path);
    return nullptr;
}

ReflectResult ReflectRegistry::wrapPointer(std::shared_ptr<void> object, void* raw, std::type_index staticType,
                                           std::type_index dynamicType, void* mostDerived, bool polymorphic) const {
    const ReflectClass* cls = findClass(staticType);
    if (!cls) return ReflectResult::failure(ReflectStatus::NoSuchClass, "No class is registered for " + typeName(staticType));
    // For a polymorphic object the identity is the address of the whole object, so pointers to
    // different bases of one object yield the same identity. Otherwise only the given address is
    // known.
    const void* identity = polymorphic ? mostDerived : raw;
    if (const ReflectClass* exact = polymorphic ? findClass(dynamicType) : nullptr) {
        // The object's own class is registered: the whole object is an object of that type.
        cls = exact;
        // The class and the pointer must change together, because follow later starts its casts
        // from exactly this class.
        raw = mostDerived;
    } else if (polymorphic) {
        // Down to the most derived registered class the object is of.
        refreshChildren();
        // Each round goes one registered class further down. If the static type is Shape and the
        // real type is an unregistered subclass of a registered Circle, the object ends up as a
        // Circle. Where several children match, the one registered first is taken, without trying
        // the others.
        for (bool descended = true; descended;) {
            descended = false;
            const auto it = children_.find(cls->type());
            if (it == children_.end()) break;
            for (const Child& child : it->second) {
                if (void* down = child.downcast(raw)) {
                    cls = child.cls;
                    raw = down;
                    descended = true;
                    break;
                }
            }
        }
    }
    // This shares ownership with the original pointer while pointing at the adjusted address, so
    // the object is still released through its original owner.
    std::shared_ptr<void> holder(std::move(object), raw);
    return ReflectResult::success(Value(std::make_shared<ReflectedObject>(std::move(holder), shared(cls), identity, serial_)));
}

// Needs the full class name, as short names are not resolved here. An unknown name or a value that
// is no object of this registry gives false rather than an error.
bool ReflectRegistry::isKindOf(const Value& object, std::string_view className) const {
    const ReflectClass* cls = classOf(object);
    const ReflectClass* target = findClass(className);
    if (!cls || !target) return false;
    join(*cls);
    for (const ReflectClass* kind : cls->kinds_)
        if (kind == target) return true;
    return false;
}

std::string ReflectRegistry::typeName(std::type_index type) const {
    if (const ReflectClass* cls = findClass(type)) return cls->name();
    return "the unregistered C++ type " + demangle(type.name());
}

namespace {

// Spells out what a value must be for conversion errors, including ranges and choices: a nullable
// unsigned integer of 8 digits reads "a whole number from 0 to 255 or null". The null suffix is
// dropped for the kind Value, whose text already covers it.
std::string describeType(const ReflectType& t, const ReflectRegistry& r) {
    std::string out;
    switch (t.kind) {
        case ReflectKind::Number: out = "a number"; break;
        case ReflectKind::Integer: out = "a whole number from " + integerRange(t); break;
        case ReflectKind::Flag: out = "true or false"; break;
        case ReflectKind::Text: out = "a text"; break;
        case ReflectKind::Color: out = "a color"; break;
        case ReflectKind::Choice: {
            out = "one of";
            for (std::size_t i = 0; i < t.choices.size(); ++i)
                out += (i ? ", " : " ") + ReflectConversion::quote(t.choices[i].name);
            break;
        }
        case ReflectKind::Point: out = "a point"; break;
        case ReflectKind::Rectangle: out = "a rectangle"; break;
        case ReflectKind::List: out = "a list"; break;
        case ReflectKind::PlainObject: out = "a plain object"; break;
        case ReflectKind::Xml: out = "XML"; break;
        case ReflectKind::Value: out = "any value"; break;
        case ReflectKind::Instance: out = "an object of " + r.typeName(t.instanceType); break;
    }
    if (t.nullable && t.kind != ReflectKind::Value) out += " or null";
    return out;
}

// Uses the short kind names and puts brackets around each optional parameter, as in "(number,
// [text])".
std::string describeSignature(const ReflectSignature& s, const ReflectRegistry& r) {
    std::string out = "(";
    for (std::size_t i = 0; i < s.parameters.size(); ++i) {
        const ReflectType& t = s.parameters[i];
        if (i) out += ", ";
        if (t.optional) out += "[";
        out += t.kind == ReflectKind::Instance ? r.typeName(t.instanceType) : reflectKindName(t.kind);
        if (t.optional) out += "]";
    }
    return out + ")";
}

}  // namespace

ReflectResult ReflectRegistry::create(ReflectGroup group, std::string_view name, std::span<const Value> args) const {
    const ReflectClass* cls = find(group, name);
    if (!cls)
        return ReflectResult::failure(ReflectStatus::NoSuchClass, "No class " + ReflectConversion::quote(name) +
                                                                      " can be created in the group " +
                                                                      std::string(group.id));
    if (cls->isInterface() || cls->constructors().empty())
        return ReflectResult::failure(ReflectStatus::CannotConstruct, cls->name() + " cannot be constructed");
    if (args.size() > kMaxConstructorArguments)
        return ReflectResult::failure(ReflectStatus::CannotConstruct,
                                      cls->name() + " cannot be constructed with " + std::to_string(args.size()) +
                                          " arguments (nine at most)");
    // Constructors are tried in the order the class lists them, and the first that accepts both
    // the count and the values wins. A form that takes nearly anything therefore belongs after the
    // narrower ones.
    for (const auto& c : cls->constructors()) {
        if (!c.signature.acceptsCount(args.size())) continue;
        std::shared_ptr<void> made;
        try {
            // False means these arguments do not fit this form, so the next is tried. An exception
            // ends the search, and no other form gets a chance to cover it up.
            if (!c.make(args, c.signature, *this, made)) continue;
        } catch (const std::exception& e) {
            return ReflectResult::failure(ReflectStatus::CannotConstruct, cls->name() + " failed to construct with " +
                                                                              describeArguments(args) + ": " +
                                                                              exceptionText(e));
        } catch (...) {
            return ReflectResult::failure(ReflectStatus::CannotConstruct,
                                          cls->name() + " failed to construct with " + describeArguments(args));
        }
        // Read before the pointer is moved into the wrapper in the next statement.
        const void* identity = made.get();  // the object was made as exactly this class
        return ReflectResult::success(
            Value(std::make_shared<ReflectedObject>(std::move(made), shared(cls), identity, serial_)));
    }
    // No form fitted, so the message lists them all, for example "it takes () or (number,
    // [text])".
    std::string forms;
    for (const auto& c : cls->constructors()) forms += (forms.empty() ? "" : " or ") + describeSignature(c.signature, *this);
    return ReflectResult::failure(ReflectStatus::CannotConstruct, cls->name() + " cannot be constructed with " +
                                                                      describeArguments(args) + "; it takes " + forms);
}

const ReflectProperty* ReflectRegistry::findProperty(const ReflectClass& cls, std::string_view name) const {
    join(cls);
    const auto it = cls.joinedProperties_.find(name);
    return it == cls.joinedProperties_.end() ? nullptr : it->second.property;
}

const ReflectProperty* ReflectRegistry::findProperty(const Value& object, std::string_view name) const {
    const ReflectClass* cls = classOf(object);
    return cls ? findProperty(*cls, name) : nullptr;
}

// Answers from the class alone, without an object. An unknown class and an unknown property both
// give none.
std::optional<ReflectKind> ReflectRegistry::propertyKind(std::string_view className, std::string_view propertyName) const {
    const ReflectClass* cls = findClass(className);
    const ReflectProperty* p = cls ? findProperty(*cls, propertyName) : nullptr;
    if (!p) return std::nullopt;
    return p->type.kind;
}

ReflectResult ReflectRegistry::setProperty(const Value& object, std::string_view name, const Value& value) const {
    const ReflectedObject* holder = nullptr;
    const ReflectClass* cls = ownClass(object, &holder);
    if (!cls)
        return ReflectResult::failure(ReflectStatus::NotAnInstance, "Cannot set " + ReflectConversion::quote(name) + " on " +
                                                                        ReflectConversion::describeValue(object) +
                                                                        ", which is no object of a registered class");
    join(*cls);
    const auto it = cls->joinedProperties_.find(name);
    if (it == cls->joinedProperties_.end())
        return ReflectResult::failure(ReflectStatus::NoSuchProperty,
                                      cls->name() + " has no property " + ReflectConversion::quote(name));
    const ReflectProperty& p = *it->second.property;
    auto where = [&] { return cls->name() + "." + p.name; };
    if (!p.writable()) return ReflectResult::failure(ReflectStatus::NotWritable, where() + " is read-only");
    // The setter expects a pointer to the class that declares the property, which may be a base,
    // so the object is walked up the path of the slot's ancestor.
    void* self = follow(holder->object().get(), cls->ancestors_[it->second.ancestor].path);
    // Exceptions stop here and become a Failed result, kept apart from CannotConvert, which means
    // the value did not fit the type.
    try {
        if (!p.set(self, value, p.type, *this))
            return ReflectResult::failure(ReflectStatus::CannotConvert, where() + ": cannot convert " +
                                                                            ReflectConversion::describeValue(value) +
                                                                            " to " + describeType(p.type, *this));
    } catch (const std::exception& e) {
        return ReflectResult::failure(ReflectStatus::Failed, where() + ": " + exceptionText(e));
    } catch (...) {
        return ReflectResult::failure(ReflectStatus::Failed, where() + ": the setter failed");
    }
    return ReflectResult::success();
}

ReflectResult ReflectRegistry::getProperty(const Value& object, std::string_view name) const {
    const ReflectedObject* holder = nullptr;
    const ReflectClass* cls = ownClass(object, &holder);
    if (!cls)
        return ReflectResult::failure(ReflectStatus::NotAnInstance, "Cannot read " + ReflectConversion::quote(name) +
                                                                        " of " + ReflectConversion::describeValue(object) +
                                                                        ", which is no object of a registered class");
    join(*cls);
    const auto it = cls->joinedProperties_.find(name);
    if (it == cls->joinedProperties_.end())
        return ReflectResult::failure(ReflectStatus::NoSuchProperty,
                                      cls->name() + " has no property " + ReflectConversion::quote(name));
    const ReflectProperty& p = *it->second.property;
    if (!p.readable()) return ReflectResult::failure(ReflectStatus::NotReadable, cls->name() + "." + p.name + " is write-only");
    const void* self = follow(holder->object().get(), cls->ancestors_[it->second.ancestor].path);
    try {
        // The getter runs inside the try block, so an error it raises becomes a result as well.
        return ReflectResult::success(p.get(self, p.type, *this));
    } catch (const std::exception& e) {
        return ReflectResult::failure(ReflectStatus::Failed, cls->name() + "." + p.name + ": " + exceptionText(e));
    } catch (...) {
        return ReflectResult::failure(ReflectStatus::Failed, cls->name() + "." + p.name + ": the getter failed");
    }
}

// Tests the name only; a call can still fail because no form takes the given arguments.
bool ReflectRegistry::hasOperation(const Value& object, std::string_view name) const {
    const ReflectClass* cls = classOf(object);
    if (!cls) return false;
    join(*cls);
    return cls->joinedOperations_.count(name) > 0;
}

ReflectResult ReflectRegistry::callOperation(const Value& object, std::string_view name, std::span<const Value> args) const {
    const ReflectedObject* holder = nullptr;
    const ReflectClass* cls = ownClass(object, &holder);
    if (!cls)
        return ReflectResult::failure(ReflectStatus::NotAnInstance, "Cannot call " + ReflectConversion::quote(name) +
                                                                        " on " + ReflectConversion::describeValue(object) +
                                                                        ", which is no object of a registered class");
    join(*cls);
    const auto it = cls->joinedOperations_.find(name);
    if (it == cls->joinedOperations_.end())
        return ReflectResult::failure(ReflectStatus::NoSuchOperation,
                                      cls->name() + " has no operation " + ReflectConversion::quote(name));
    const auto& slot = it->second;
    auto where = [&] { return cls->name() + "." + slot.forms.front()->name; };
    void* self = follow(holder->object().get(), cls->ancestors_[slot.ancestor].path);
    // These are the overloads of the nearest class that declares the name. A form that returns
    // false is passed over, but one that throws ends the call, since it may already have had
    // effects that a second form would add to.
    for (const ReflectOperation* op : slot.forms) {
        if (!op->signature.acceptsCount(args.size())) continue;
        // Declared inside the loop so that each form starts with a fresh result.
        Value result;
        try {
            if (!op->invoke(self, args, op->signature, *this, result)) continue;
        } catch (const std::exception& e) {
            return ReflectResult::failure(ReflectStatus::Failed, where() + ": " + exceptionText(e));
        } catch (...) {
            return ReflectResult::failure(ReflectStatus::Failed, where() + ": the operation failed");
        }
        return ReflectResult::success(std::move(result));
    }
    std::string forms;
    for (const ReflectOperation* op : slot.forms)
        forms += (forms.empty() ? "" : " or ") + describeSignature(op->signature, *this);
    return ReflectResult::failure(ReflectStatus::WrongArguments,
                                  where() + " takes " + forms + ", not " + describeArguments(args));
}

// Lists base classes and instance types that are referred to but not registered. It is meaningful
// once all classes are added, because add accepts them in any order. A missing type appears once
// for each place that refers to it, and an empty list means that every such reference resolves.
std::vector<std::string> ReflectRegistry::problems() const {
    std::vector<std::string> out;
    auto checkType = [&](const ReflectClass& cls, const std::string& what, const ReflectType& t) {
        if (t.kind == ReflectKind::Instance && !findClass(t.instanceType))
            out.push_back(cls.name() + " " + what + " refers to " + typeName(t.instanceType));
    };
    for (const ReflectClass* cls : classes_) {
        for (const auto& base : cls->bases())
            if (!findClass(base.type)) out.push_back(cls->name() + " extends " + typeName(base.type));
        for (const auto& p : cls->ownProperties()) checkType(*cls, "property " + p.name, p.type);
        for (const auto& op : cls->ownOperations())
            for (const auto& t : op.signature.parameters) checkType(*cls, "operation " + op.name, t);
        for (const auto& c : cls->constructors())
            for (const auto& t : c.signature.parameters) checkType(*cls, "constructor", t);
    }
    return out;
}

}  // namespace lumi
