/*
 * Describes the fixture records to the mapper: each classInfo() builds a table of field names,
 * member pointers and rules, and registerAll() puts these tables into a registry under their full
 * names. The mapper's tests find classes by those names and fill or copy the records through the
 * tables. Each table is a function-local static, built on the first call and shared afterwards, so
 * a class can be compared by the address of its ClassInfo. A new fixture class needs both a
 * classInfo() and an entry in registerAll().
 */
#include "src/server/serialization/MapperFixtures.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "platform/error/Error.h"

namespace lumi::fixtures {

// Built directly as an interface, without fields or a way to create an instance. Data that asks
// for it without naming an implementing class gets an error.
const ClassInfo& IReward::classInfo() {
    static const ClassInfo info("dataModel.IReward", ClassKind::Interface);
    return info;
}

const ClassInfo& PendingReward::classInfo() {
    static const ClassInfo info = RecordClass<PendingReward>("dataModel.PendingReward")
                                      .field("id", &PendingReward::id)
                                      .field("label", &PendingReward::label)
                                      .build();
    return info;
}

// Extending PendingReward brings in id and label, so only spins is declared here. A field typed as
// PendingReward can hold this class when the data's "_type" names it.
const ClassInfo& PrizeWheelPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<PrizeWheelPendingReward>("dataModel.PrizeWheelPendingReward")
                                      .extends<PendingReward>()
                                      .implements(IReward::classInfo())
                                      .field("spins", &PrizeWheelPendingReward::spins)
                                      .build();
    return info;
}

const ClassInfo& MachineExtraInfo::classInfo() {
    static const ClassInfo info = RecordClass<MachineExtraInfo>("dataModel.slots.MachineExtraInfo")
                                      .field("theme", &MachineExtraInfo::theme)
                                      .build();
    return info;
}

// Shares the short name MachineExtraInfo with the class above but sits in another package. A
// lookup by short name therefore has to use the right package: "dataModel.slots" gives the one
// above, "dataModel" gives this one.
const ClassInfo& LegacyMachineExtraInfo::classInfo() {
    static const ClassInfo info = RecordClass<LegacyMachineExtraInfo>("dataModel.MachineExtraInfo")
                                      .field("theme", &LegacyMachineExtraInfo::theme)
                                      .build();
    return info;
}

const ClassInfo& ActionData::classInfo() {
    static const ClassInfo info =
        RecordClass<ActionData>("dataModel.action.ActionData").field("revision", &ActionData::revision).build();
    return info;
}

const ClassInfo& DealAction::classInfo() {
    static const ClassInfo info = RecordClass<DealAction>("dataModel.action.DealAction")
                                      .extends<ActionData>()
                                      .field("card", &DealAction::card)
                                      .build();
    return info;
}

// Has no fields of its own; revision comes from ActionData, so {"type": "HitAction", "revision":
// 2} still fills it.
const ClassInfo& HitAction::classInfo() {
    static const ClassInfo info = RecordClass<HitAction>("dataModel.action.HitAction").extends<ActionData>().build();
    return info;
}

// Takes any raw value as text. created is 1 only on this path and stays 0 after default
// construction, which lets a test tell how the instance was made.
Version::Version(const Value& raw) : text(Coercion::toText(raw)), created(1) {}

const ClassInfo& Version::classInfo() {
    static const ClassInfo info = RecordClass<Version>("dataModel.Version").field("text", &Version::text).build();
    return info;
}

// The class itself is marked transient, so a Machine's session field is left null in a typed copy
// even though the field carries no mark.
const ClassInfo& Session::classInfo() {
    static const ClassInfo info =
        RecordClass<Session>("dataModel.Session").transientClass().field("token", &Session::token).build();
    return info;
}

int32_t Machine::instances = 0;

const ClassInfo& Machine::classInfo() {
    using M = Machine;
    // Modifiers such as pkg, elementType, typeField, transient and inject apply to the field named
    // just before them. Moving one, or putting a new field in between, changes the rules of
    // another field. For actions, the element's "type" member is looked up in "dataModel.action",
    // so "DealAction" becomes "dataModel.action.DealAction".
    static const ClassInfo info = RecordClass<M>("dataModel.Machine")
                                      .field("count", &M::count)
                                      .field("flags", &M::flags)
                                      .field("amount", &M::amount)
                                      .field("label", &M::label)
                                      .field("note", &M::note)
                                      .field("active", &M::active)
                                      .field("openedAt", &M::openedAt)
                                      .field("extra", &M::extra).pkg("dataModel.slots")
                                      .field("reward", &M::reward)
                                      .field("version", &M::version)
                                      .field("rewards", &M::rewards)
                                      .field("numbers", &M::numbers)
                                      .field("names", &M::names)
                                      .field("actions", &M::actions)
                                          .elementType<std::shared_ptr<ActionData>>()
                                          .pkg("dataModel.action")
                                          .typeField("type")
                                      .field("events", &M::events).pkg("dataModel.event")
                                      .field("byId", &M::byId).elementType<std::shared_ptr<PendingReward>>()
                                      .field("rewardsByKey", &M::rewardsByKey)
                                      .field("settings", &M::settings)
                                      .field("anything", &M::anything)
                                      .field("session", &M::session)
                                      .field("secret", &M::secret).transient()
                                      .field("service", &M::service).inject()
                                      .field("rewardClass", &M::rewardClass).pkg("dataModel")
                                      .field("onSpin", &M::onSpin)
                                      .field("blob", &M::blob)
                                      .staticField("instances", &M::instances)
                                      .accessor("level", &M::level, &M::setLevel)
                                      .readOnly("doubled", &M::doubled)
                                      .writeOnly<std::string>("alias", &M::setAlias)
                                      .build();
    return info;
}

// next is typed and makes the mapper build a Node at each level, while payload is an open Value
// that takes whatever the data holds.
const ClassInfo& Node::classInfo() {
    static const ClassInfo info = RecordClass<Node>("dataModel.Node")
                                      .field("next", &Node::next)
                                      .field("payload", &Node::payload)
                                      .field("name", &Node::name)
                                      .build();
    return info;
}

void Fragile::setNode(std::shared_ptr<Node> n) {
    // The check comes before the assignment, so a refused null leaves the held node as it was.
    if (!n) throw Error("a fragile node cannot be emptied");
    node_ = std::move(n);
}

const ClassInfo& Fragile::classInfo() {
    // node goes through its getter and setter rather than a member pointer, so a write from the
    // mapper meets the same refusal of null as any other caller.
    static const ClassInfo info = RecordClass<Fragile>("dataModel.Fragile")
                                      .field("first", &Fragile::first)
                                      .accessor("node", &Fragile::node, &Fragile::setNode)
                                      .build();
    return info;
}

const ClassInfo& Typed::classInfo() {
    static const ClassInfo info =
        RecordClass<Typed>("dataModel.Typed")
            .field("_type", &Typed::_type)
            .field("shape", &Typed::shape)
            .typeProvider([](const Value& parent, std::string_view) -> const ClassInfo* {
                // The class depends on a sibling in the same data object, not on shape's own
                // content. With {"kind": "deal"} shape is a DealAction.
                auto kind = parent["kind"].asString();
                // kind may be absent or not a text, so it is tested before it is read. Every value
                // other than "deal" falls through to HitAction, and the provider never returns
                // null.
                if (kind && *kind == "deal") return &DealAction::classInfo();
                return &HitAction::classInfo();
            })
            .build();
    return info;
}

void registerAll(ClassRegistry& registry) {
    // The names come from each class's own classInfo(), so the order of this list does not decide
    // them. A class left out here cannot be found by a name in the data.
    registry.add<PendingReward, PrizeWheelPendingReward, MachineExtraInfo, LegacyMachineExtraInfo, ActionData, DealAction,
                 HitAction, Version, Session, Machine, Node, Fragile, Typed>();
    // An interface has no record table to be added by type, so its ClassInfo is handed over
    // directly.
    registry.add(IReward::classInfo());
}

}  // namespace lumi::fixtures
