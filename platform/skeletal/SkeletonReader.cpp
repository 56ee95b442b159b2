/*
 * Turns the parsed value of a skeleton file into a SkeletonData, or into an error that says where
 * the file is at fault. Bones, slots, skins and animations are read in that order, since each part
 * resolves names against the parts before it; bone and slot names are stored as list indexes. A
 * failed check throws a Fault with the place of the entry, and SkeletonReader::read turns it into
 * a failed result. A file is thus taken whole or refused whole, and code that uses the data can
 * rely on its indexes, ranges and key order.
 */
#include "platform/skeletal/SkeletonReader.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi {
namespace {

// Largest magnitude taken for positions, sizes, lengths and angles alike; the limit itself still
// passes.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxScale = 1e4;
constexpr double kMaxTime = 1e5;

// A fault of the file, carrying where it is ("bones[2] \"arm\": ...").
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Holds the state of one read: the skeleton being filled and the keys counted so far. It is nested
// in SkeletonReader, the friend of SkeletonData, to reach the private lists, and a new one is made
// for each file so that keys_ starts at 0.
class SkeletonReader::Reader {
public:
    std::shared_ptr<SkeletonData> read(const Value& file) {
        auto root = file.asObject();
        if (!root) throw Fault("the skeleton file is not an object");
        data_ = std::make_shared<SkeletonData>();
        // Only the bones are required. A missing slots, skins or animations entry leaves that list
        // empty, though a slot that shows something needs a skin to hold it.
        readBones(root->get("bones"));
        readSlots(root->get("slots"));
        readSkins(root->get("skins"));
        readAnimations(root->get("animations"));
        return data_;
    }

private:
    // An absent or null value gives a null list when it is not required, so callers that pass
    // false must test the result; with true the result is never null. objectOf follows the same
    // rule.
    static Ref<Array> listOf(const Value& v, const std::string& where, bool required) {
        if (v.isNullish()) {
            if (required) throw Fault(where + ": missing");
            return nullptr;
        }
        auto a = v.asArray();
        if (!a) throw Fault(where + ": not a list");
        return a;
    }

    static Ref<Object> objectOf(const Value& v, const std::string& where, bool required) {
        if (v.isNullish()) {
            if (required) throw Fault(where + ": missing");
            return nullptr;
        }
        auto o = v.asObject();
        if (!o) throw Fault(where + ": not an object");
        return o;
    }

    static void checkCount(std::size_t n, std::size_t max, const std::string& where) {
        if (n > max) throw Fault(where + ": " + std::to_string(n) + " entries, more than " + std::to_string(max));
    }

    static std::string text(const Object& o, std::string_view key, const std::string& where) {
        const Value& v = o.get(key);
        auto s = v.asString();
        if (!s) throw Fault(where + ": " + std::string(key) + (v.isNullish() ? " missing" : " is not a text"));
        if (s->empty()) throw Fault(where + ": " + std::string(key) + " is empty");
        return std::string(*s);
    }

    // An empty text is returned as it is and not treated as absent; readRegion tests for an empty
    // path itself.
    static std::optional<std::string> optionalText(const Object& o, std::string_view key, const std::string& where) {
        const Value& v = o.get(key);
        if (v.isNullish()) return std::nullopt;
        auto s = v.asString();
        if (!s) throw Fault(where + ": " + std::string(key) + " is not a text");
        return std::string(*s);
    }

    // The fallback is returned unchecked, which lets readRegion pass NAN to mark an absent size.
    static double number(const Object& o, std::string_view key, double fallback, double limit, const std::string& where) {
        const Value& v = o.get(key);
        if (v.isNullish()) return fallback;
        auto n = v.asNumber();
        if (!n) throw Fault(where + ": " + std::string(key) + " is not a number");
        // NaN needs the isfinite test, as it would slip through the comparison: fabs(NaN) > limit
        // is false.
        if (!std::isfinite(*n) || std::fabs(*n) > limit) {
            throw Fault(where + ": " + std::string(key) + " is out of range (" + std::to_string(*n) + ")");
        }
        return *n;
    }

    // The file puts alpha last, the program keeps it first. The digits are gathered as RRGGBBAA,
    // then the low byte moves to the top: "FF800080" becomes 0x80FF8000.
    static uint32_t color(const Value& v, const std::string& where) {
        auto s = v.asString();
        if (!s || (s->size() != 6 && s->size() != 8)) throw Fault(where + ": a colour is 6 or 8 hex digits (RRGGBB[AA])");
        uint32_t rgba = 0;
        for (char ch : *s) {
            int d;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            else throw Fault(where + ": a colour is 6 or 8 hex digits (RRGGBB[AA])");
            rgba = rgba << 4 | static_cast<uint32_t>(d);
        }
        // Six digits mean opaque: "FF8000" becomes 0xFF8000FF here and 0xFFFF8000 after the move.
        if (s->size() == 6) rgba = rgba << 8 | 0xFF;
        return (rgba & 0xFF) << 24 | rgba >> 8;
    }

    static KeyCurve curve(const Object& key, const std::string& where) {
        auto c = optionalText(key, "curve", where);
        if (!c || *c == "linear") return KeyCurve::Linear;
        if (*c == "stepped") return KeyCurve::Stepped;
        throw Fault(where + ": curve " + quoted(*c) + " is neither \"linear\" nor \"stepped\"");
    }

    // Works in three passes: read the bones and remember their parents' names, resolve those names
    // to indexes, then order the bones parents first. The names wait for the second pass because a
    // child may stand before its parent in the file.
    void readBones(const Value& v) {
        auto list = listOf(v, "bones", true);
        if (list->empty()) throw Fault("bones: a skeleton needs at least one bone");
        checkCount(list->size(), SkeletonData::MAX_BONES, "bones");
        std::vector<std::optional<std::string>> parents;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            auto o = objectOf(list->at(i), where, true);
            BoneData b;
            b.name = text(*o, "name", where);
            where += " " + quoted(b.name);
            if (data_->findBone(b.name) >= 0) throw Fault(where + ": a second bone of that name");
            b.x = number(*o, "x", 0, kMaxCoordinate, where);
            b.y = number(*o, "y", 0, kMaxCoordinate, where);
            b.rotation = number(*o, "rotation", 0, kMaxCoordinate, where);
            b.scaleX = number(*o, "scaleX", 1, kMaxScale, where);
            b.scaleY = number(*o, "scaleY", 1, kMaxScale, where);
            b.length = number(*o, "length", 0, kMaxCoordinate, where);
            parents.push_back(optionalText(*o, "parent", where));
            data_->bones_.push_back(std::move(b));
        }
        auto& bones = data_->bones_;
        for (std::size_t i = 0; i < bones.size(); ++i) {
            // Without a parent name the bone keeps parent -1 and is a root; a file may have
            // several.
            if (!parents[i]) continue;
            int p = data_->findBone(*parents[i]);
            if (p < 0) throw Fault("bones[" + std::to_string(i) + "] " + quoted(bones[i].name) + ": parent " +
                                   quoted(*parents[i]) + " not found");
            bones[i].parent = p;
        }
        // Parents first; a walk up that never reaches a root is a cycle.
        std::vector<int> state(bones.size(), 0);  // 0 unseen, 1 on the current path, 2 placed
        for (std::size_t i = 0; i < bones.size(); ++i) {
            std::vector<int> path;
            int b = static_cast<int>(i);
            // Climbs from bone i until it passes a root or meets a bone already seen. With bone 0
            // under 1, 1 under 2 and 2 a root, the path is 0, 1, 2 and the order becomes 2, 1, 0;
            // the later rounds for 1 and 2 find them placed and add nothing.
            while (b >= 0 && state[b] == 0) {
                state[b] = 1;
                path.push_back(b);
                b = bones[b].parent;
            }
            // Earlier paths are fully placed by now, so state 1 can only belong to this path: with
            // 0 under 1 and 1 under 0, the climb comes back to 0. A bone that is its own parent is
            // caught the same way.
            if (b >= 0 && state[b] == 1) throw Fault("bones: the parents of " + quoted(bones[b].name) + " form a cycle");
            // The path runs from child to ancestor, so it is placed in reverse. Its topmost bone
            // is a root or has a parent placed in an earlier round.
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                state[*it] = 2;
                data_->updateOrder_.push_back(*it);
            }
        }
    }

    // Slots keep their file order, as a slot's position is both the index that skins and timelines
    // use and its place in the drawing order.
    void readSlots(const Value& v) {
        auto list = listOf(v, "slots", false);
        if (!list) return;
        checkCount(list->size(), SkeletonData::MAX_SLOTS, "slots");
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            auto o = objectOf(list->at(i), where, true);
            SlotData s;
            s.name = text(*o, "name", where);
            where += " " + quoted(s.name);
            if (data_->findSlot(s.name) >= 0) throw Fault(where + ": a second slot of that name");
            std::string bone = text(*o, "bone", where);
            s.bone = data_->findBone(bone);
            if (s.bone < 0) throw Fault(where + ": bone " + quoted(bone) + " not found");
            // Only the type is checked here; whether a skin has the attachment is tested at the
            // end of readSkins, once the skins are known.
            s.attachment = optionalText(*o, "attachment", where);
            if (const Value& c = o->get("color"); !c.isNullish()) s.color = color(c, where + ": color");
            data_->slots_.push_back(std::move(s));
        }
    }

    void readSkins(const Value& v) {
        auto list = listOf(v, "skins", false);
        std::size_t attachments = 0;
        // Without a skins list the check after this block still runs, so a slot with an attachment
        // is then refused.
        if (list) {
            checkCount(list->size(), SkeletonData::MAX_SKINS, "skins");
            for (std::size_t i = 0; i < list->size(); ++i) {
                std::string where = "skins[" + std::to_string(i) + "]";
                auto o = objectOf(list->at(i), where, true);
                SkeletonSkin skin(text(*o, "name", where));
                where += " " + quoted(skin.name());
                if (data_->findSkin(skin.name())) throw Fault(where + ": a second skin of that name");
                if (auto slots = objectOf(o->get("attachments"), where + ": attachments", false)) {
                    for (const auto& [slotName, entries] : slots->members()) {
                        std::string slotWhere = where + ": slot " + quoted(slotName);
                        int slot = data_->findSlot(slotName);
                        if (slot < 0) throw Fault(slotWhere + " not found");
                        auto named = objectOf(entries, slotWhere, true);
                        for (const auto& [regionName, region] : named->members()) {
                            const std::string name = regionName.str();
                            // Counted over all skins together, so the limit holds for the file and
                            // not for each skin.
                            if (++attachments > SkeletonData::MAX_ATTACHMENTS) {
                                throw Fault("skins: more than " + std::to_string(SkeletonData::MAX_ATTACHMENTS) +
                                            " attachments");
                            }
                            skin.add(slot, readRegion(name, region, slotWhere + ": attachment " + quoted(name)));
                        }
                    }
                }
                data_->skins_.push_back(std::move(skin));
            }
        }
        // What a slot shows must exist in some skin, or the file promises a picture it lacks.
        for (const SlotData& s : data_->slots_) {
            // One skin that has it is enough. The worn skin and the default skin may still both
            // lack it, and Skeleton then shows nothing in the slot.
            if (s.attachment && !inSomeSkin(data_->findSlot(s.name), *s.attachment)) {
                throw Fault("slots " + quoted(s.name) + ": attachment " + quoted(*s.attachment) + " is in no skin");
            }
        }
    }

    bool inSomeSkin(int slot, std::string_view name) const {
        // Sees only the skins stored so far, so it is called after the whole skin list has been
        // read.
        for (const auto& skin : data_->skins_)
            if (skin.find(slot, name)) return true;
        return false;
    }

    static RegionAttachment readRegion(const std::string& name, const Value& v, const std::string& where) {
        auto o = objectOf(v, where, true);
        RegionAttachment r;
        r.name = name;
        // An absent path falls back to the attachment's name. A path given as empty text is not
        // replaced by the name and is refused below.
        r.path = optionalText(*o, "path", where).value_or(name);
        if (r.path.empty()) throw Fault(where + ": path is empty");
        r.x = number(*o, "x", 0, kMaxCoordinate, where);
        r.y = number(*o, "y", 0, kMaxCoordinate, where);
        r.rotation = number(*o, "rotation", 0, kMaxCoordinate, where);
        r.width = number(*o, "width", NAN, kMaxCoordinate, where);
        r.height = number(*o, "height", NAN, kMaxCoordinate, where);
        // Written as a negation because NaN fails every comparison: an absent size, which is NAN
        // here, ends in this fault together with a negative one.
        if (!(r.width >= 0) || !(r.height >= 0)) throw Fault(where + ": width and height are needed, 0 or more");
        r.scaleX = number(*o, "scaleX", 1, kMaxScale, where);
        r.scaleY = number(*o, "scaleY", 1, kMaxScale, where);
        return r;
    }

    void readAnimations(const Value& v) {
        auto map = objectOf(v, "animations", false);
        if (!map) return;
        checkCount(map->size(), SkeletonData::MAX_ANIMATIONS, "animations");
        for (const auto& [name, body] : map->members()) {
            std::string where = "animations " + quoted(name);
            if (name.empty()) throw Fault("animations: an animation without a name");
            if (data_->findAnimation(name)) throw Fault(where + ": a second animation of that name");
            auto o = objectOf(body, where, true);
            // The timeline readers fill this and raise its duration through keyTime. An animation
            // without keys is kept, with duration 0.
            SkeletalAnimation a;
            a.name = name;
            if (auto bones = objectOf(o->get("bones"), where + ": bones", false)) {
                for (const auto& [boneName, timelines] : bones->members()) {
                    std::string boneWhere = where + ": bone " + quoted(boneName);
                    int bone = data_->findBone(boneName);
                    if (bone < 0) throw Fault(boneWhere + " not found");
                    auto t = objectOf(timelines, boneWhere, true);
                    readBoneTimeline(a, bone, BoneProperty::Rotate, t->get("rotate"), boneWhere + ": rotate");
                    readBoneTimeline(a, bone, BoneProperty::Translate, t->get("translate"), boneWhere + ": translate");
                    readBoneTimeline(a, bone, BoneProperty::Scale, t->get("scale"), boneWhere + ": scale");
                }
            }
            if (auto slots = objectOf(o->get("slots"), where + ": slots", false)) {
                for (const auto& [slotName, timelines] : slots->members()) {
                    std::string slotWhere = where + ": slot " + quoted(slotName);
                    int slot = data_->findSlot(slotName);
                    if (slot < 0) throw Fault(slotWhere + " not found");
                    auto t = objectOf(timelines, slotWhere, true);
                    readAttachmentTimeline(a, slot, t->get("attachment"), slotWhere + ": attachment");
                    readColorTimeline(a, slot, t->get("color"), slotWhere + ": color");
                }
            }
            data_->animations_.push_back(std::move(a));
        }
    }

    // Checks one key's time against the one before it and the bounds; returns the time.
    double keyTime(const Object& key, double previous, SkeletalAnimation& a, const std::string& where) {
        // The count runs across all timelines of all animations, so many short timelines cannot
        // get round the limit.
        if (++keys_ > SkeletonData::MAX_KEYS) throw Fault("animations: more than " + std::to_string(SkeletonData::MAX_KEYS) + " keys");
        double t = number(key, "time", 0, kMaxTime, where);
        // Tested before the order of keys: previous starts at 0, so a negative first key would
        // otherwise be reported as going back in time.
        if (t < 0) throw Fault(where + ": time is negative");
        // Equal times pass, which allows a jump: keys at 0, 0.5, 0.5 and 1 are accepted, 0.5
        // followed by 0.4 is not.
        if (t < previous) throw Fault(where + ": keys go back in time");
        // The longest timeline decides: timelines ending at 1.2 and 0.8 give a duration of 1.2.
        a.duration = std::max(a.duration, t);
        return t;
    }

    void readBoneTimeline(SkeletalAnimation& a, int bone, BoneProperty property, const Value& v, const std::string& where) {
        auto list = listOf(v, where, false);
        // An empty list adds no timeline, which keeps the rule that a stored timeline has at least
        // one key.
        if (!list || list->empty()) return;
        BoneTimeline timeline{bone, property, {}};
        double previous = 0;
        // The defaults are the values that change nothing: 1 for a scale, which multiplies the
        // setup pose, and 0 for a translation, which is added to it. A scale key that gives only x
        // as 2 becomes (2, 1).
        const double fallback = property == BoneProperty::Scale ? 1 : 0;
        const double limit = property == BoneProperty::Scale ? kMaxScale : kMaxCoordinate;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string keyWhere = where + "[" + std::to_string(i) + "]";
            auto key = objectOf(list->at(i), keyWhere, true);
            ValueKey k;
            k.time = previous = keyTime(*key, previous, a, keyWhere);
            if (property == BoneProperty::Rotate) {
                k.a = number(*key, "angle", 0, kMaxCoordinate, keyWhere);
            } else {
                k.a = number(*key, "x", fallback, limit, keyWhere);
                k.b = number(*key, "y", fallback, limit, keyWhere);
            }
            k.curve = curve(*key, keyWhere);
            timeline.keys.push_back(k);
        }
        a.bones.push_back(std::move(timeline));
    }

    void readAttachmentTimeline(SkeletalAnimation& a, int slot, const Value& v, const std::string& where) {
        auto list = listOf(v, where, false);
        if (!list || list->empty()) return;
        SlotAttachmentTimeline timeline{slot, {}};
        double previous = 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string keyWhere = where + "[" + std::to_string(i) + "]";
            auto key = objectOf(list->at(i), keyWhere, true);
            AttachmentKey k;
            k.time = previous = keyTime(*key, previous, a, keyWhere);
            // A key without a name is not a fault: it is stored as none and hides the attachment
            // from its time on.
            k.name = optionalText(*key, "name", keyWhere);
            if (k.name && !inSomeSkin(slot, *k.name)) throw Fault(keyWhere + ": attachment " + quoted(*k.name) + " is in no skin");
            timeline.keys.push_back(std::move(k));
        }
        a.attachments.push_back(std::move(timeline));
    }

    void readColorTimeline(SkeletalAnimation& a, int slot, const Value& v, const std::string& where) {
        auto list = listOf(v, where, false);
        if (!list || list->empty()) return;
        SlotColorTimeline timeline{slot, {}};
        double previous = 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string keyWhere = where + "[" + std::to_string(i) + "]";
            auto key = objectOf(list->at(i), keyWhere, true);
            ColorKey k;
            k.time = previous = keyTime(*key, previous, a, keyWhere);
            // Unlike a slot's setup colour, a key's colour is required, as color() refuses an
            // absent value.
            k.color = color(key->get("color"), keyWhere + ": color");
            k.curve = curve(*key, keyWhere);
            timeline.keys.push_back(k);
        }
        a.colors.push_back(std::move(timeline));
    }

    std::shared_ptr<SkeletonData> data_;
    std::size_t keys_ = 0;
};

LoadResult<const SkeletonData> SkeletonReader::read(const Value& file) {
    try {
        // The Reader is a temporary, so when a Fault leaves it the half-filled skeleton goes with
        // it and the caller gets only the error.
        return {Reader().read(file), {}};
    } catch (const Fault& f) {
        return LoadResult<const SkeletonData>::failure(std::string("skeleton file: ") + f.what());
    }
}

}  // namespace lumi
